#pragma once

#include "ZazorKit/routes/AppTab.h"
#include "api/account/SurfaceSettings.h"
#include "api/account/SurfaceSettingsUpdate.h"
#include "api/account/ThemeMode.h"
#include "api/client/ZazorClient.h"
#include "platform/async/SharedOutcome.h"
#include "platform/files/FileFailure.h"

#include <QCoro/QCoroTask>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AnalyticsConsent;
class AnalyticsTracker;
class Clock;
class QSettings;

// Where the preferences reach analytics; the application's own for what is
// left unset.
struct AppPreferencesAnalytics {
    AnalyticsTracker* tracker = nullptr;
    AnalyticsConsent* consent = nullptr;
    std::function<void()> followCrashConsent;
};

// The user's device-level preferences: theme, interface language (chosen
// and in effect), behaviour switches, the cloud-AI permissions, the
// analytics decision, the tab order and the time of the morning summary.
// Every change is written to the user defaults at once; theme, language,
// tabs, switches and summary time also go to the service as the settings of
// this surface, one write after another. The preferences hand the language
// and the service's text overrides to the localisation engine.
//
// One instance lives for the whole run, on the main thread.
class AppPreferences : public QObject {
    Q_OBJECT
public:
    using Analytics = AppPreferencesAnalytics;

    AppPreferences(QSettings& defaults, Clock& clock, Analytics analytics = {}, QObject* parent = nullptr);

    // The switches and their values when nothing is stored, in order.
    static const QList<QPair<QString, bool>>& behaviorDefaults();
    static constexpr qint64 defaultSummaryAt = 540;

    ThemeMode theme() const { return theme_; }
    // None for the system's appearance.
    std::optional<ThemeMode> colorScheme() const;
    const std::optional<QString>& localeChoice() const { return localeChoice_; }
    const QString& locale() const { return locale_; }
    const QMap<QString, bool>& behavior() const { return behavior_; }
    bool aiRemoteDrafts() const { return aiRemoteDrafts_; }
    bool aiRemoteSpeech() const { return aiRemoteSpeech_; }
    const std::optional<bool>& analyticsChoice() const { return analyticsChoice_; }
    bool changingAnalytics() const { return changingAnalytics_; }
    // The last analytics answer could not be written to the disk. The
    // settings' file writer writes it once room comes back (as does any
    // later write that the disk takes); once the file holds it, it is the
    // choice, at once.
    bool analyticsNotKept() const { return analyticsNotKept_; }
    // What the user is told of the last choice the disk did not take, in
    // the interface language: a full disk as full, a read-only one as such.
    QString notKeptText() const;
    const QList<AppTab>& tabs() const { return tabs_; }
    qint64 summaryAt() const { return summaryAt_; }
    const std::optional<QString>& cloudAccount() const { return cloudAccount_; }
    qint64 revision() const { return revision_; }

    // The switch's value, else its default, else false.
    bool behaviorEnabled(const QString& key) const;
    // The same lookup over the stored switches of the standard user defaults.
    static bool storedBehaviorEnabled(const QString& key);
    // The morning summary's time in the standard defaults, 540 when unset.
    static qint64 storedSummaryAt();
    // The interface language that the choice stored in `defaults` gives on
    // this computer, as a start resolves it (for what runs without a window).
    static QString storedLocale(QSettings& defaults);

    void setTheme(ThemeMode theme, std::optional<ZazorClient> client);
    void setLocaleChoice(const std::optional<QString>& choice, std::optional<ZazorClient> client);
    void setTabs(const QList<AppTab>& tabs, std::optional<ZazorClient> client);
    void setSummaryAt(qint64 minutes, std::optional<ZazorClient> client);
    void setBehavior(const QString& key, bool on, std::optional<ZazorClient> client);
    void setAiRemoteDrafts(bool allowed);
    void setAiRemoteSpeech(bool allowed);
    void setCloudAccount(const QString& accountId);
    QCoro::Task<> setAnalyticsChoice(bool granted);
    // The service's record of this surface; nothing when it holds none.
    void apply(const SurfaceSettings& settings);
    // Fetches the text overrides of the current language, at most once a
    // day unless forced. Never fails.
    QCoro::Task<> refreshOverrides(ZazorClient client, bool force);
    void configureLocalisation(bool bumpRevision);
    // Back to the defaults at sign-out; drops settings writes still waiting.
    void reset();
    // The settings write the setters share; none without a client.
    void sendSettings(const SurfaceSettingsUpdate& update, std::optional<ZazorClient> client);

    // The last settings write has reached the service (or failed).
    QCoro::Task<> settled();

Q_SIGNALS:
    void changed();
    void themeChanged();
    void revisionChanged();
    void tabsChanged();
    void behaviorChanged();
    void analyticsChoiceChanged();
    // A choice of the user could not be written to the disk (full or
    // read-only): the settings file stays as it was.
    void notKept();
    // The choices the disk did not take are on it now, whichever write put
    // them there (the file writer's retry, a later choice).
    void kept();

private:
    template <class T> bool assign(T& member, const T& value)
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT changed();
        return true;
    }
    void setLocaleValue(const QString& locale);
    void writeLocaleChoice();
    bool keep();
    void takeAnalyticsChoice();
    void takeWrittenAnalyticsAnswer();
    void takeWrittenChoices();
    void loadCloud(const QString& accountId);
    static QCoro::Task<> runSettingsWrite(QPointer<AppPreferences> self, SharedOutcome<bool> previous,
                                          SharedOutcome<bool> done, quint64 generation, SurfaceSettingsUpdate update,
                                          ZazorClient client);
    AnalyticsTracker& tracker() const;
    AnalyticsConsent& consent() const;

    QSettings& defaults_;
    Clock& clock_;
    Analytics analytics_;
    ThemeMode theme_ = ThemeMode::system;
    std::optional<QString> localeChoice_;
    QString locale_;
    QMap<QString, bool> behavior_;
    bool aiRemoteDrafts_ = false;
    bool aiRemoteSpeech_ = false;
    std::optional<bool> analyticsChoice_;
    bool changingAnalytics_ = false;
    bool analyticsNotKept_ = false;
    // A choice was refused by the disk and no write has put it there since.
    bool unwritten_ = false;
    FileFailure::Kind notKeptKind_ = FileFailure::Kind::other;
    QList<AppTab> tabs_;
    qint64 summaryAt_ = defaultSummaryAt;
    std::optional<QString> cloudAccount_;
    // The latest settings write; each one waits for the one before it.
    SharedOutcome<bool> settingsWrite_;
    quint64 settingsGeneration_ = 0;
    qint64 revision_ = 0;
};
