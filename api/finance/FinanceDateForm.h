#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>

class JsonReader;

// How a finance document writes its points in time. Requests and answers of
// the service use the client's text ("2026-01-31T21:00:00.000Z"); the
// finance outbox stored on the device writes seconds since 1 January 2001
// 00:00:00 UTC as a JSON number, fractions kept. A reader uses the form of
// the document's writer. The automatic recording file shared between
// processes writes seconds since 1970-01-01 00:00:00 UTC, fractions kept.
enum class FinanceDateForm { wire, referenceSeconds, unixSeconds };

namespace FinanceDates {

QJsonValue encode(const QDateTime& date, FinanceDateForm form);
// Whether `decode` reads back what `encode` writes of `date` in every form:
// the seconds forms refuse counts beyond 1e11 (about the year 5138 since
// 1970), so a writer checks a date it was handed before it writes it.
bool readable(const QDateTime& date);
// Throws JsonDecodingError: a value of the other form, or text that is no date.
QDateTime decode(const QJsonValue& value, FinanceDateForm form);
// A required or optional field of `reader` (missing or null: none); a failure
// names the key.
QDateTime read(const JsonReader& reader, const char* key, FinanceDateForm form);
std::optional<QDateTime> readOptional(const JsonReader& reader, const char* key, FinanceDateForm form);

}  // namespace FinanceDates
