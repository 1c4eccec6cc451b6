#pragma once

class MainTabModel;
class QWidget;

// The sheet of an invitation resumed after a sign-in: the invitation sheet
// of the user's shared circle, or, without one, a new island in a new
// circle first, whose invitation sheet follows once the island exists.
namespace ResumeInviteSheet {

// None while the window resumes no invitation.
QWidget* make(MainTabModel& model);

}  // namespace ResumeInviteSheet
