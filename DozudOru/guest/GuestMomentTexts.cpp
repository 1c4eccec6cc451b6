/*
 * Finds a moment's badge, title and text in the localised strings under a key built from its raw
 * word, so invite's title is "guest.moment.invite.title". A new moment needs all three keys, and a
 * renamed raw word needs its keys renamed.
 */
#include "DozudOru/guest/GuestMoment.h"

#include "DozudOru/guest/GuestMomentRules.h"
#include "l10n/engine/L10n.h"

namespace guest_moment_texts {

QString lookUp(GuestMoment moment, const char* part)
{
    return L10n::string(QStringLiteral("guest.moment.") + GuestMomentRules::rawValue(moment) + QLatin1Char('.')
                        + QLatin1String(part));
}

}  // namespace guest_moment_texts

namespace GuestMomentTexts {

QString badge(GuestMoment moment)
{
    return guest_moment_texts::lookUp(moment, "badge");
}

QString title(GuestMoment moment)
{
    return guest_moment_texts::lookUp(moment, "title");
}

QString text(GuestMoment moment)
{
    return guest_moment_texts::lookUp(moment, "text");
}

}  // namespace GuestMomentTexts
