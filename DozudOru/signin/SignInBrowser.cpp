/*
 * Creates the opener and the session on the first call and returns that same session from then on;
 * the session is never deleted.
 */
#include "DozudOru/signin/SignInBrowser.h"

#include "platform/urls/DesktopUrlOpener.h"
#include "platform/urls/WebAuthenticationSession.h"

WebAuthenticationSession& SignInBrowser::shared()
{
    static DesktopUrlOpener opener;
    static WebAuthenticationSession* session = new WebAuthenticationSession(opener);
    return *session;
}
