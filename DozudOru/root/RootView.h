#pragma once

#include "api/account/OnboardingFlowState.h"
#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <memory>
#include <optional>

class AppData;
class AppPreferences;
class Clock;
class MacNavigation;
class NotificationCenter;
class QLabel;
class QPixmap;
class QSettings;
class Session;
class SheetHost;

// The content of the main window: a loading view, sign-in, the failure to
// open the device's data, or the main window of the signed-in account or
// the guest workspace. It is the one place where the application state of a
// user is built (one per account key: the user's id and whether it is the
// guest workspace), bound to the widgets, the device files and the
// preferences, and published to the scene state; a sign-out drops it and
// removes the account's traces from this computer. In front of the main
// window it coordinates the onboarding: moving a guest workspace into the
// account, the service's onboarding flow, or the older step list.
class RootView : public QStackedWidget {
    Q_OBJECT
public:
    // The screens the root shows and what it builds them over. The
    // application's own, unless a test gives others.
    struct Parts {
        using OnFinish = std::function<void()>;

        // Sign-in; allowLocalStart offers the guest workspace (not in the sheet).
        std::function<QWidget*(bool allowLocalStart, Session& session)> signIn;
        std::function<QWidget*(const AuthUser& user, AppData& data, AppPreferences& preferences, Session& session)>
            mainWindow;
        std::function<QWidget*(const AuthUser& localUser, const AuthUser& account, AppData& data, Session& session)>
            localTransfer;
        std::function<QWidget*(const QStringList& steps, OnFinish onFinish, AppData& data, Session& session)> onboarding;
        std::function<QWidget*(const QString& phase, const OnboardingFlowState& flow, OnFinish onFinish,
                               AppData& data, Session& session)>
            onboardingFlow;
        // Throws when the account's database cannot be opened.
        std::function<std::unique_ptr<AppData>(const QString& userId, ZazorClient client,
                                               std::optional<AuthUser> localUser)>
            makeData;
        NotificationCenter* notifications = nullptr;
        QSettings* defaults = nullptr;
        Clock* clock = nullptr;

        static Parts application();
    };

    // The onboarding flow in its sheet, offered at the start ("start") or
    // resumed by the user ("later").
    struct FlowPresentation {
        OnboardingFlowState flow;
        QString phase;

        bool operator==(const FlowPresentation&) const = default;
    };

    RootView(Session& session, AppPreferences& preferences, QWidget* parent = nullptr);
    RootView(Session& session, AppPreferences& preferences, Parts parts, QWidget* parent = nullptr);
    ~RootView() override;

    AppData* data() const { return data_.get(); }
    // The main window's content while it is shown.
    QWidget* mainWindow() const { return main_; }
    // The sidebar navigation, when the main window is that.
    MacNavigation* navigation() const;

    const std::optional<QString>& storeFailure() const { return storeFailure_; }
    bool onboardingChecked() const { return onboardingChecked_; }
    const QStringList& onboardingSteps() const { return onboardingSteps_; }
    const std::optional<FlowPresentation>& flowPresentation() const { return flowPresentation_; }
    bool destinationReceived() const { return destinationReceived_; }
    bool signingInFromLocal() const { return signingInFromLocal_; }

    // The user's id (empty without one), "|", and "true" for the guest
    // workspace or "false".
    QString accountKey() const;
    // The readiness signal of the analytics consent prompt: the onboarding is
    // checked and nothing stands in front of the main window.
    bool analyticsPromptReady() const;
    // The readiness as the root holding `widget` gives it; false outside one.
    static bool analyticsPromptReady(const QWidget* widget);

Q_SIGNALS:
    void dataChanged();
    void analyticsPromptReadyChanged(bool ready);

private:
    static QCoro::Task<> accountTask(QPointer<RootView> self, TaskGuard guard);
    static QCoro::Task<> loadSurfaceSettings(QPointer<RootView> self);
    static QCoro::Task<> mainWindowTask(QPointer<RootView> self, QPointer<AppData> data, TaskGuard guard);
    // Decides between the service's onboarding flow and the step list for
    // the current application state.
    static QCoro::Task<> checkOnboarding(QPointer<RootView> self);
    static QCoro::Task<> checkAfterTransfer(QPointer<RootView> self);
    static QCoro::Task<> resume(QPointer<RootView> self, QPointer<AppData> data, QStringList steps);
    static QCoro::Task<> refreshReentry(QPointer<AppData> data);
    static QCoro::Task<> recordDeferred(QPointer<AppData> data, OnboardingFlowState flow);

    void sessionStateChanged();
    void tearDownAccount(const AuthUser& user);
    void accountKeyChanged();
    bool matches() const;
    void setData(std::unique_ptr<AppData> data);
    void render();
    void renderPage();
    // The page render() would show now; none for a sign-in page still to build.
    QWidget* nextPage() const;
    // Fades a picture of the content shown before out above the new one.
    void easeFrom(const QPixmap& picture);
    void showMainWindow();
    void dropMainWindow();
    void rebuildMainWindow();
    void installSheets();
    void presentTransferSheet();
    void followData();
    void setStoreFailure(const std::optional<QString>& failure);
    void setOnboardingChecked(bool checked);
    void setOnboardingSteps(const QStringList& steps);
    void setFlowPresentation(const std::optional<FlowPresentation>& flow);
    void updatePromptReadiness();
    void signInClosed();
    void transferShownChanged();
    void pendingLinkChanged();

    Session& session_;
    AppPreferences& preferences_;
    Parts parts_;
    KeyedTasks* tasks_;

    std::unique_ptr<AppData> data_;
    std::optional<QString> storeFailure_;
    bool onboardingChecked_ = false;
    QStringList onboardingSteps_;
    bool destinationReceived_ = false;
    std::optional<FlowPresentation> flowPresentation_;
    bool signingInFromLocal_ = false;
    bool offeredLocalTransfer_ = false;
    bool promptReady_ = false;

    // What the window showed last: the session's state and account key.
    int lastStateKind_ = -1;
    std::optional<AuthUser> lastUser_;
    QString lastKey_;

    QWidget* loading_;
    QWidget* signIn_ = nullptr;
    // The page of a store that cannot be opened: why. Nothing retries by
    // itself; another account, or the next start, opens a store again.
    QWidget* failure_;
    QLabel* failureText_;
    QWidget* mainHost_;
    QPointer<QWidget> main_;
    SheetHost* signInSheet_;
    SheetHost* transferSheet_;
    SheetHost* onboardingSheet_;
    SheetHost* flowSheet_;
};
