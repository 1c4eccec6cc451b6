#pragma once

class AppData;
class Session;

// Whether a window may show the published application state for the
// session: a state is published, the session has a user, and both name the
// same account in the same mode (guest workspace or account).
namespace MacWindowCheck {

AppData* passing(const Session& session);

}  // namespace MacWindowCheck
