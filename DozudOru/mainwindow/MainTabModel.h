#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include <optional>

class AppData;
class AppPreferences;
class EnergyFlight;
class EnergyModel;
class HintsModel;
class InProcessNotices;
class PushCenter;
class QSettings;
class Session;
class TalkCalls;

// The application-wide objects the main window works with; the
// application's own for what is left unset.
struct MainTabEnvironment {
    QSettings* defaults = nullptr;
    PushCenter* push = nullptr;
    TalkCalls* calls = nullptr;
    InProcessNotices* notices = nullptr;
};

// The main window's state and the work that stands for the whole session
// of one user (an account or the guest workspace) rather than for a
// screen: it turns the links and routes that notifications and commands
// leave with the push centre into router state, offers a guest the moment
// that leads to an account, resumes an invitation after a sign-in that
// began with one, answers the sheets' callbacks, and keeps chats, calls,
// energy, hints, goals, habits, modules and the on-device assistant's
// context current with tasks that run while the window is shown.
//
// Every request failure here is silent: the models keep what they held.
// Main thread only.
class MainTabModel : public QObject {
    Q_OBJECT
public:
    // The invitation offered after a sign-in that began with one: inviting
    // people into a circle, or first making a circle.
    struct ResumeInvite {
        std::optional<FamilyCircle> circle;

        static ResumeInvite invite(FamilyCircle circle) { return {std::move(circle)}; }
        static ResumeInvite newCircle() { return {}; }
        // "invite-<circle id>" or "new-circle".
        QString identifier() const;
        bool operator==(const ResumeInvite&) const = default;
    };

    // What the quick-add sheet opens with.
    struct QuickAdd {
        QDateTime day;
        QList<Space> spaces;
        std::optional<QString> preferredSpace;
    };

    using Environment = MainTabEnvironment;

    static inline const QString needsAccountNotice = QStringLiteral("zazor.guest.needsAccount");
    static constexpr std::chrono::milliseconds talkPollInterval{60000};
    static constexpr qint64 talkGraceSeconds = 86400;
    static constexpr std::chrono::milliseconds resumePause{700};

    MainTabModel(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                 Environment environment = {}, QObject* parent = nullptr);
    ~MainTabModel() override;

    const AuthUser& user() const { return user_; }
    AppData& data() const { return data_; }
    Session& session() const { return session_; }
    AppPreferences& preferences() const { return preferences_; }
    HintsModel& hints() const { return *hints_; }
    EnergyModel& energy() const { return *energy_; }
    EnergyFlight& energyFlight() const { return *energyFlight_; }

    // ---- Window state ----
    const std::optional<ResumeInvite>& resumeInvite() const { return resumeInvite_; }
    void setResumeInvite(const std::optional<ResumeInvite>& invite);
    const std::optional<FamilyCircle>& busyAsk() const { return busyAsk_; }
    void setBusyAsk(const std::optional<FamilyCircle>& circle);
    const std::optional<QString>& gameRoomPath() const { return gameRoomPath_; }
    void setGameRoomPath(const std::optional<QString>& path);
    // Nothing (onboarding, the sign-in sheet...) stands in front of the window.
    bool screenFree() const { return screenFree_; }
    void setScreenFree(bool free);
    // The application is the active one (the scene phase).
    bool sceneActive() const { return sceneActive_; }
    void setSceneActive(bool active);

    // ---- What the window presents ----
    // The toolbar's record button: not on the assistant and chats tabs.
    bool showsRecordButton() const;
    // The busy-sharing question, once the accept-invitation sheet is gone.
    bool showsBusyQuestion() const;
    bool showsCallScreen() const;
    // The call in progress, if any.
    std::optional<QString> currentCallId() const { return callId_; }
    TalkCalls& calls() const { return *environment_.calls; }
    bool showsCallPill() const;

    // ---- Life of the window ----
    // Starts the window's tasks; the pending route and link are handled,
    // then a sync runs.
    void appear();
    // Drops the tasks and stops chat playback.
    void disappear();
    bool isAppeared() const { return appeared_; }

    // ---- Links, routes and notices ----
    void handlePendingRoute();
    void handlePendingLink();
    void handleNeedsAccount(const QVariantMap& details);

    // ---- Actions of the toolbar and the sheets ----
    void recordVoice();
    // The call screen was closed: the call goes on in the pill.
    void closeCallScreen();
    void inviteAccepted(const FamilyCircle& circle, const std::optional<QString>& spaceId);
    void enableBusySharing();
    void dismissBusyQuestion();
    void eventInviteAccepted(const QString& eventId);
    void showMyBookings();
    void talkInviteClosed();
    void quickAddClosed();
    // The new-circle sheet of a resumed invitation made its space.
    void resumedSpaceCreated(const Space& space, const std::optional<FamilyCircle>& circle);
    QuickAdd quickAddArguments() const;
    // The circles cached in the local store; empty when none can be read.
    QList<FamilyCircle> cachedCircles() const;

    // ---- The window's tasks, one run each ----
    QCoro::Task<> loadHints();
    QCoro::Task<> resumeInvitation();
    QCoro::Task<> loadGoalsAndHabits();
    QCoro::Task<> refreshTalkUnread();
    // One pass of the chat availability check (without its wait).
    QCoro::Task<> checkTalkAvailability();
    // Chats stay available for a day on the strength of the last good answer.
    void quickStartTalk();
    QCoro::Task<> refreshCalls();
    QCoro::Task<> refreshEnergy();
    QCoro::Task<> confirmGoogleCalendar(std::optional<QString> state, std::optional<QString> proof);
    KeyedTasks& tasks() const { return *tasks_; }

Q_SIGNALS:
    // The window's own state, or what it presents, changed.
    void changed();

private:
    void startTask(const QString& key);
    QCoro::Task<> runTask(QString key, TaskGuard guard);
    QCoro::Task<> watchTalkAvailability(TaskGuard guard);
    QCoro::Task<> startUp(TaskGuard guard);
    std::optional<bool> talkWithinGrace() const;
    void followFinance();
    void followTabs();
    void followCall();

    static QCoro::Task<> shareBusyTimes(QPointer<AppData> data, ZazorClient client, QString circleId);
    static QCoro::Task<> syncAndOpenSpace(QPointer<AppData> data, std::optional<QString> spaceId);
    static QCoro::Task<> inviteAfterPause(QPointer<MainTabModel> self, FamilyCircle circle);
    static QCoro::Task<> registerDevice(QPointer<AppData> data);
    static QCoro::Task<> completeGoogleCalendar(QPointer<MainTabModel> self, std::optional<QString> state,
                                                std::optional<QString> proof);

    AuthUser user_;
    AppData& data_;
    Session& session_;
    AppPreferences& preferences_;
    Environment environment_;
    HintsModel* hints_;
    EnergyModel* energy_;
    EnergyFlight* energyFlight_;
    KeyedTasks* tasks_;

    std::optional<ResumeInvite> resumeInvite_;
    std::optional<FamilyCircle> busyAsk_;
    std::optional<QString> gameRoomPath_;
    bool screenFree_ = false;
    bool sceneActive_ = true;
    bool appeared_ = false;
    bool financeEnabled_ = false;
    std::optional<QString> callId_;
};
