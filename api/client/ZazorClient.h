#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The client of the service's API.
class ZazorClient {
public:
    // Dates on the wire: "2024-05-01T12:34:56.789Z". Reads that form, the same
    // without the fraction, and a numeric offset in place of "Z"; none for
    // anything else (date-only and zone-less texts included).
    static std::optional<QDateTime> decodeDate(const QString& text);
    // The written form, in UTC with milliseconds and "Z".
    static QString encodeDate(const QDateTime& date);
};
