#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// One daily quest: a small goal for the day with a reward.
struct Daily {
    QString id;
    QString scope;
    qint64 progress = 0;
    qint64 goal = 0;
    qint64 reward = 0;
    bool done = false;
    bool claimed = false;
    // The title by language code.
    std::optional<QMap<QString, QString>> title;

    // The title to show in `locale`: the service's title in exactly that
    // language, else `builtIn` as given, else any non-blank title of another
    // language, else the id. Titles are trimmed of spaces and tabs, never of
    // line breaks.
    QString displayTitle(const QString& locale, const std::optional<QString>& builtIn = std::nullopt) const;

    bool operator==(const Daily&) const = default;

    static Daily fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
