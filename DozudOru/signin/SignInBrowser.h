#pragma once

class WebAuthenticationSession;

// The application's one browser sign-in: flows open in the desktop's
// browser, and the callbacks that the desktop hands to the program through
// its URL scheme are offered to it before they are read as links.
namespace SignInBrowser {

WebAuthenticationSession& shared();

}  // namespace SignInBrowser
