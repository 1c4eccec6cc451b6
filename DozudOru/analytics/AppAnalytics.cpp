#include "DozudOru/analytics/AppAnalytics.h"

#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/session/KeychainStore.h"

#include <QtCore/QHash>
#include <QtCore/QSettings>

namespace app_analytics {

AppAnalytics::Recorder& recorder()
{
    static AppAnalytics::Recorder instance;
    return instance;
}

// When each throttled event was last recorded.
QHash<QString, QDateTime>& lastRecorded()
{
    static QHash<QString, QDateTime> times;
    return times;
}

constexpr qint64 throttleSeconds = 300;

bool throttled(const QString& key, const QDateTime& now)
{
    QHash<QString, QDateTime>& times = lastRecorded();
    const auto it = times.constFind(key);
    if (it != times.cend() && it->secsTo(now) < throttleSeconds && it->secsTo(now) >= 0)
        return true;
    times.insert(key, now);
    return false;
}

QString durationWord(double seconds)
{
    if (seconds < 1)
        return QStringLiteral("under_1s");
    if (seconds < 3)
        return QStringLiteral("1_3s");
    if (seconds < 10)
        return QStringLiteral("3_10s");
    if (seconds < 30)
        return QStringLiteral("10_30s");
    return QStringLiteral("over_30s");
}

std::optional<bool> storedChoice()
{
    const QVariant value = UserDefaults::standard().value(QStringLiteral("analytics.consent.v1"));
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

}  // namespace app_analytics

namespace AppAnalytics {

void setRecorder(Recorder recorder)
{
    app_analytics::recorder() = std::move(recorder);
}

bool consentAllowed()
{
    if (app_analytics::storedChoice() != true)
        return false;
    const KeychainStore keychain(QStringLiteral("app.zazor.client.analytics.consent"), true);
    return keychain.string(QStringLiteral("grant"), false) == QLatin1String("v1");
}

bool mayCollect()
{
    const std::optional<bool> choice = app_analytics::storedChoice();
    return !choice || consentAllowed();
}

void track(const QString& name, const QJsonObject& properties)
{
    if (!mayCollect() || !app_analytics::recorder())
        return;
    app_analytics::recorder()(name, properties);
}

void event(const QString& name, const QMap<QString, QString>& properties)
{
    QJsonObject object;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        object.insert(it.key(), it.value());
    track(name, object);
}

void syncResult(const QString& outcome, const QDateTime& since, const QDateTime& now)
{
    const QString duration = app_analytics::durationWord(double(since.msecsTo(now)) / 1000.0);
    if (app_analytics::throttled(QStringLiteral("sync|") + outcome + QLatin1Char('|') + duration, now))
        return;
    event(QStringLiteral("sync:result"), {{QStringLiteral("outcome"), outcome}, {QStringLiteral("duration"), duration}});
}

void workflowFailure(const QString& feature, const QString& reason, const QDateTime& now)
{
    if (app_analytics::throttled(QStringLiteral("failure|") + feature + QLatin1Char('|') + reason, now))
        return;
    event(QStringLiteral("workflow:failure"), {{QStringLiteral("feature"), feature}, {QStringLiteral("reason"), reason}});
}

void resetThrottle()
{
    app_analytics::lastRecorded().clear();
}

}  // namespace AppAnalytics
