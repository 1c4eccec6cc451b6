#include "DozudOru/analytics/AppAnalytics.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/MacAnalyticsIdentity.h"
#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsMeasurement.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/analytics/CrashLog.h"
#include "ZazorKit/analytics/CrashReporter.h"
#include "ZazorKit/analytics/HangWatch.h"
#include "ZazorKit/session/KeychainStore.h"
#include "platform/clock/SystemClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QOperatingSystemVersion>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>
#include <QtCore/QThread>

namespace app_analytics {

AppAnalytics::Recorder& recorder()
{
    static AppAnalytics::Recorder instance;
    return instance;
}

QHash<QString, QDateTime>& lastRecorded()
{
    static QHash<QString, QDateTime> times;
    return times;
}

constexpr qint64 throttleSeconds = 300;

// True when the same event went out less than 300 seconds ago; else notes it.
bool throttled(const QString& key, const QDateTime& now)
{
    QHash<QString, QDateTime>& times = lastRecorded();
    const auto it = times.constFind(key);
    if (it != times.cend()) {
        const qint64 since = it->secsTo(now);
        if (since >= 0 && since < throttleSeconds)
            return true;
    }
    times.insert(key, now);
    return false;
}

AnalyticsKeychain keychainOf(const QString& service)
{
    const auto store = std::make_shared<KeychainStore>(service, true);
    return {[store](const QString& key, bool interaction) { return store->string(key, interaction); },
            [store](const QString& value, const QString& key) { store->set(value, key); },
            [store](const QString& key) { store->remove(key); }};
}

AnalyticsTracker* testTracker = nullptr;
AnalyticsConsent* testConsent = nullptr;

bool crashLogInstalled = false;
bool environmentRecorded = false;

// Reports what a hang killed last run left, then watches the window's
// thread; each hang is reported on that thread once it turns again.
void watchHangs()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (HangWatch::installed() || !application || QThread::currentThread() != application->thread())
        return;
    const QString path = HangWatch::defaultPath();
    if (const std::optional<HangWatch::Entry> hang = HangWatch::takePending(path))
        CrashReporter::reportHang(*hang, AppAnalytics::tracker(), AppAnalytics::consent());
    HangWatch::install(path, [path](const HangWatch::Entry& hang) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [path, hang] {
                CrashReporter::reportHang(hang, AppAnalytics::tracker(), AppAnalytics::consent());
                // A record of a later hang, still under way, stays.
                const std::optional<HangWatch::Entry> kept = HangWatch::peek(path);
                if (!kept || kept->time == hang.time)
                    HangWatch::clear(path);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace app_analytics

namespace AppAnalytics {

AnalyticsConsent& consent()
{
    if (app_analytics::testConsent)
        return *app_analytics::testConsent;
    // One per store of standard defaults: defaults put in place later (a
    // test's) get a decision over them, never one over a store that is
    // gone. Earlier ones are kept, so that references taken stay valid: the
    // table lives as long as the process, like the tracker below, and is
    // never destroyed at exit with the decisions still in use.
    static auto* made = new QHash<QSettings*, AnalyticsConsent*>;
    QSettings& defaults = UserDefaults::standard();
    AnalyticsConsent*& instance = (*made)[&defaults];
    if (!instance) {
        instance = new AnalyticsConsent(defaults,
                                        app_analytics::keychainOf(QString::fromLatin1(AnalyticsConsent::keychainService)),
                                        SystemClock::shared());
    }
    return *instance;
}

AnalyticsTracker& tracker()
{
    if (app_analytics::testTracker)
        return *app_analytics::testTracker;
    static AnalyticsTracker* instance = [] {
        AnalyticsTracker::removeLegacyStore();
        AnalyticsTracker::Config config;
        config.anonId = MacAnalyticsIdentity::anonymousId(UserDefaults::standard());
        config.appVersion = AppEnvironment::clientConfig().appVersion;
        config.storePath = AnalyticsTracker::defaultStorePath();
        config.isAllowed = [] { return consent().isAllowed(); };
        config.mayCollect = [] { return consent().mayCollect(); };
        return new AnalyticsTracker(config, SystemClock::shared());
    }();
    return *instance;
}

bool consentAllowed()
{
    return consent().isAllowed();
}

bool mayCollect()
{
    return consent().mayCollect();
}

void setRecorder(Recorder recorder)
{
    app_analytics::recorder() = std::move(recorder);
}

void useForTesting(AnalyticsTracker* tracker, AnalyticsConsent* consent)
{
    app_analytics::testTracker = tracker;
    app_analytics::testConsent = consent;
}

void track(const QString& name, const QJsonObject& properties)
{
    // The tracker and the decision's stores belong to the main thread.
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, [name, properties] { track(name, properties); }, Qt::QueuedConnection);
        return;
    }
    if (!mayCollect())
        return;
    if (app_analytics::recorder())
        app_analytics::recorder()(name, properties);
    else
        tracker().track(name, properties);
}

void event(const QString& name, const QMap<QString, QString>& properties)
{
    QJsonObject object;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        object.insert(it.key(), it.value());
    track(name, object);
}

void authCodeRequest(const QString& phase, bool repeat)
{
    track(QStringLiteral("auth:code_request"), {{QStringLiteral("phase"), phase}, {QStringLiteral("repeat"), repeat}});
}

void syncResult(const QString& outcome, std::chrono::milliseconds since, std::chrono::milliseconds until,
                const QDateTime& now)
{
    // A declined report leaves no trace, its thinning-out key included.
    if (!mayCollect())
        return;
    const QString duration = AnalyticsMeasurement::duration(double((until - since).count()) / 1000.0);
    if (app_analytics::throttled(QStringLiteral("sync|") + outcome + QLatin1Char('|') + duration, now))
        return;
    event(QStringLiteral("sync:result"), {{QStringLiteral("outcome"), outcome}, {QStringLiteral("duration"), duration}});
}

void workflowFailure(const QString& feature, const QString& reason, const QDateTime& now)
{
    if (!mayCollect())
        return;
    if (app_analytics::throttled(QStringLiteral("failure|") + feature + QLatin1Char('|') + reason, now))
        return;
    event(QStringLiteral("workflow:failure"), {{QStringLiteral("feature"), feature}, {QStringLiteral("reason"), reason}});
}

void recordEnvironment()
{
    if (app_analytics::environmentRecorded || !consentAllowed())
        return;
    app_analytics::environmentRecorded = true;
    event(QStringLiteral("app:environment"),
          {{QStringLiteral("os_version"), osVersion()}, {QStringLiteral("device_class"), QStringLiteral("desktop")}});
}

std::optional<QString> majorMinor(const QString& version)
{
    static const QRegularExpression leading(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = leading.match(version.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString minor = match.captured(2);
    return match.captured(1) + QLatin1Char('.') + (minor.isEmpty() ? QStringLiteral("0") : minor);
}

QString osVersion()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() != QOperatingSystemVersion::Unknown)
        return QStringLiteral("%1.%2").arg(qMax(0, os.majorVersion())).arg(qMax(0, os.minorVersion()));
    // Qt knows no version of Linux: the distribution's release is what its
    // users call the system's version; the kernel's stands in where the
    // distribution names none (a rolling release).
    return majorMinor(QSysInfo::productVersion())
        .value_or(majorMinor(QSysInfo::kernelVersion()).value_or(QStringLiteral("0.0")));
}

void followCrashConsent()
{
    const QString path = CrashLog::defaultPath();
    if (!consentAllowed()) {
        // Declined: no more records this run, and none left for the next.
        if (app_analytics::crashLogInstalled) {
            CrashLog::uninstall();
            QFile::remove(path);
            app_analytics::crashLogInstalled = false;
        }
        HangWatch::uninstall();
        HangWatch::clear(HangWatch::defaultPath());
        return;
    }
    if (!app_analytics::crashLogInstalled) {
        if (const std::optional<CrashLog::Entry> crash = CrashLog::takePending(path))
            CrashReporter::report(*crash, tracker(), consent());
        app_analytics::crashLogInstalled = CrashLog::install(path);
    }
    app_analytics::watchHangs();
}

void resetThrottle()
{
    app_analytics::lastRecorded().clear();
}

}  // namespace AppAnalytics
