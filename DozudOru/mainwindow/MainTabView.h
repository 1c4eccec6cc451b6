#pragma once

#include "DozudOru/mainwindow/MainTabModel.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

class AppData;
class AppPreferences;
class QAction;
class QToolBar;
class QToolButton;
class Session;
class SheetHost;
class TalkCallPill;
class VoiceButton;

// The main window of a signed-in user or of the guest workspace. Its body
// is the sidebar navigation with the screens of the tabs; around it the
// window lays what belongs to the whole window: the toolbar with the
// record button ("main.toolbar", "voice.capture.open"), the voice inbox
// chip and the call pill in the bottom-right corner, and every top-level
// sheet (settings, search, brain dump, quick add, the call screen, the
// invitations, the booking page, the guest moment, the games page, the
// resumed invitation and the busy-sharing question). The sheets open from
// the router's flags and pending values and from the model's own state,
// and write them back when they close. Sheets whose screens this build
// does not hold show a placeholder.
class MainTabView : public Screen {
    Q_OBJECT
public:
    MainTabView(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                MainTabEnvironment environment = {}, QWidget* parent = nullptr);
    ~MainTabView() override;

    MainTabModel& model() const { return *model_; }
    // Whether nothing (onboarding, the sign-in sheet...) stands in front of
    // the window; the root view tells.
    void setScreenFree(bool free) { model_->setScreenFree(free); }

    QWidget* body() const { return body_; }
    QToolBar* toolbar() const { return toolbar_; }
    // The sheet host of one presentation: "resumeInvite", "call",
    // "acceptInvite", "busySharing", "eventInvite", "booking", "talkInvite",
    // "quickAdd", "search", "dump", "guestMoment", "settings", "games", "notSaved".
    SheetHost* sheet(const QString& name) const { return sheets_.value(name); }

protected:
    void appear() override;
    void disappear() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbar();
    void bindSheets();
    void bindPresentation(const QString& name, std::function<QString()> identity, std::function<QWidget*()> build,
                          std::function<void()> writeBack, const QString& screenRoute = {});
    void refresh();
    void placeOverlays();
    QWidget* pending(const QString& name, const QString& title, const QString& symbol);

    MainTabModel* model_;
    QWidget* body_;
    QToolBar* toolbar_ = nullptr;
    QAction* recordAction_ = nullptr;
    VoiceButton* voiceInbox_ = nullptr;
    TalkCallPill* callPill_ = nullptr;
    QHash<QString, SheetHost*> sheets_;
};
