#pragma once

#include <QtCore/QJsonValue>

// The user's use of remote models with their own keys, today and this month,
// and the request limits the user set.
struct AiUsage {
    struct Period {
        qint64 requests = 0;
        qint64 inputTokens = 0;
        qint64 outputTokens = 0;

        bool operator==(const Period&) const = default;

        static Period fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    // A limit of 0 means remote models are never used.
    struct Limits {
        qint64 perDay = 0;
        qint64 perMonth = 0;

        bool operator==(const Limits&) const = default;

        static Limits fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    Period today;
    Period month;
    Limits limits;

    bool operator==(const AiUsage&) const = default;

    static AiUsage fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
