#pragma once

#include "api/records/AvatarTraits.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QPushButton;
class SettingsModel;
class QWidget;

// The sections of the settings window, each a titled group of rows built
// afresh from the model whenever it changes. The actions that leave the
// window or open a page come from the window.
namespace SettingsSections {

struct Actions {
    std::function<void()> dismiss;
    std::function<void(QWidget* page, const QString& name, const QString& title)> push;
    // Leaves the page pushed last.
    std::function<void()> back;
    std::function<void()> confirmDelete;
    std::function<void()> confirmSignOut;
    std::function<void(int document)> openDocument;
    std::function<void()> openGames;
    // The character saved in the editor since the window opened (read when
    // a row is built), and what takes a newly saved one.
    std::function<std::optional<AvatarTraits>()> savedAvatar;
    std::function<void(const AvatarTraits&)> onAvatarSaved;
};

// The user's character: the one saved since the window opened, else the
// account's.
std::optional<AvatarTraits> avatar(SettingsModel& model, const Actions& actions);

// A flat button of a settings row; in the danger colour when it destroys.
QPushButton* button(const QString& name, const QString& title, std::function<void()> pressed, bool destructive = false);

// The finance screen: its tab when the window shows one, else over Today;
// the settings window goes first.
std::function<void()> openFinance(SettingsModel& model, std::function<void()> dismiss);
QWidget* finance(SettingsModel& model, const Actions& actions);
// The character row, which opens the avatar editor.
QWidget* character(SettingsModel& model, const Actions& actions);
QWidget* tabs(SettingsModel& model, const Actions& actions);
QWidget* appearance(SettingsModel& model);
QWidget* language(SettingsModel& model);
QWidget* behaviour(SettingsModel& model);
// The link to the AI settings.
QWidget* ai(SettingsModel& model, const Actions& actions);
QWidget* keyboard();
QWidget* notifications(SettingsModel& model);
QWidget* morningSummary(SettingsModel& model);
// None while the link state is not known.
QWidget* telegram(SettingsModel& model, const Actions& actions);
// The reports to the team: a new one, and those sent (signed in only).
QWidget* feedback(SettingsModel& model, const Actions& actions);
QWidget* games(const Actions& actions);
QWidget* documents(const Actions& actions);
// The guest's line and the ways to an account and to another device.
QWidget* guest(SettingsModel& model, const Actions& actions);
// The account's e-mail, its actions, and the sign-out.
QWidget* account(SettingsModel& model, const Actions& actions);
// The account's actions alone, where the e-mail and the sign-out stand
// elsewhere on the screen.
QWidget* accountActions(SettingsModel& model, const Actions& actions);

}  // namespace SettingsSections
