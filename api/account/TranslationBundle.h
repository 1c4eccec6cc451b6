#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The service's text overrides of one interface language.
struct TranslationBundle {
    QString locale;
    qint64 version = 0;
    // Catalogue key to text; absent when nothing is newer than asked about.
    std::optional<QMap<QString, QString>> overrides;

    bool operator==(const TranslationBundle&) const = default;

    static TranslationBundle fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
