#pragma once

// The JSON coding shared by every record of the API, hand-written or
// generated, and by the client that sends and reads them.
//
// Rules: keys are the records' own; a required field must be present, not
// null and of its type; an optional field reads as none when absent or null
// and is left out when none; keys a record does not ask for are ignored; dates
// travel as "2024-05-01T12:34:56.789Z" (ZazorClient::decodeDate/encodeDate).
// A failure is a JsonDecodingError with its kind, coding path and description.
//
// A record:
//
//     struct LookImage {
//         QString id;
//         std::optional<qint64> width;
//         std::optional<QDateTime> takenAt;
//         QList<Tag> tags;                       // Tag has fromJson/toJson too
//         bool operator==(const LookImage&) const = default;
//
//         static LookImage fromJson(const QJsonValue& value)
//         {
//             const JsonReader r(value, QStringLiteral("LookImage"));
//             return {r.string("id"), r.optInteger("width"), r.optDate("takenAt"),
//                     r.list<Tag>("tags")};
//         }
//         QJsonValue toJson() const
//         {
//             return JsonWriter().set("id", id).set("width", width)
//                 .set("takenAt", takenAt).set("tags", tags);
//         }
//     };
//
// A word of a closed set: `r.word("kind", kindFromRaw)` (a text outside the
// set fails with dataCorrupted); the writer writes an enumeration through the
// `toRaw(E)` declared next to it. A whole body: JsonReader::decode<T>(bytes)
// (null and scalars allowed at the top) and JsonWriter::serialize(value).
// A choice (one of several shapes) tries its cases in order and, when none
// reads, throws JsonDecodingError::noChoiceFits with the cases' errors.

#include "api/client/JsonDecodingError.h"
#include "api/client/JsonEncodingError.h"
#include "api/client/JsonReader.h"
#include "api/client/JsonWriter.h"
