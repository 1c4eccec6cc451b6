/*
 * Carries the state of one chat call between JSON and code. Both enumerations have a wireWords
 * table: decoding hands the reader ::fromRaw for them, and encoding relies on the shared toRaw
 * being visible in this namespace. The record keeps its fields independent of each other, so code
 * that uses it has to combine status, reason and times itself.
 */
#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"
#include "api/records/WireWords.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <optional>

namespace Components::Schemas {

// The shared wire-word functions, found by argument lookup from the JSON writer.
using ::toRaw;

enum class TalkCallStatus { ringing, active, ended };

constexpr std::array<std::pair<TalkCallStatus, const char*>, 3> wireWords(TalkCallStatus)
{
    return {{{TalkCallStatus::ringing, "ringing"}, {TalkCallStatus::active, "active"}, {TalkCallStatus::ended, "ended"}}};
}

enum class TalkCallEndReason { finished, missed, declined, cancelled, limit, failed };

// A new reason needs a pair here and a larger array size; a size above the number of pairs would
// compile and leave a null word at the end.
constexpr std::array<std::pair<TalkCallEndReason, const char*>, 6> wireWords(TalkCallEndReason)
{
    using R = TalkCallEndReason;
    return {{{R::finished, "finished"},
             {R::missed, "missed"},
             {R::declined, "declined"},
             {R::cancelled, "cancelled"},
             {R::limit, "limit"},
             {R::failed, "failed"}}};
}

// One call of a chat thread as the service reports it.
struct TalkCall {
    QString id;
    QString threadId;
    bool ring = false;
    bool video = false;
    std::optional<qint64> mediaEpoch;
    // The call's recording record, carried whole.
    std::optional<QJsonValue> recording;
    TalkCallStatus status = TalkCallStatus::ringing;
    // Optional whatever status says, so test it before reading, even for an ended call.
    std::optional<TalkCallEndReason> endReason;
    QString createdBy;
    QList<QString> participants;
    std::optional<QDateTime> startedAt;
    // Read as a required date, while startedAt and endedAt may be empty.
    QDateTime endsAt;
    std::optional<QDateTime> endedAt;
    QDateTime createdAt;

    // The order of participants counts: the same people listed differently make two calls unequal.
    bool operator==(const TalkCall&) const = default;

    static TalkCall fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("TalkCall"));
        // The values fill the members by position and must keep their declaration order.
        // Neighbours of one type, such as id and threadId or ring and video, could be swapped here
        // without a compile error.
        return {r.string("id"),
                r.string("threadId"),
                r.boolean("ring"),
                r.boolean("video"),
                r.optInteger("mediaEpoch"),
                r.optRaw("recording"),
                r.word("status", ::fromRaw<TalkCallStatus>),
                r.optWord("endReason", ::fromRaw<TalkCallEndReason>),
                r.string("createdBy"),
                r.list<QString>("participants"),
                r.optDate("startedAt"),
                r.date("endsAt"),
                r.optDate("endedAt"),
                r.date("createdAt")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter()
            .set("id", id)
            .set("threadId", threadId)
            .set("ring", ring)
            .set("video", video)
            .set("mediaEpoch", mediaEpoch)
            .set("recording", recording)
            .set("status", status)
            .set("endReason", endReason)
            .set("createdBy", createdBy)
            .set("participants", participants)
            .set("startedAt", startedAt)
            .set("endsAt", endsAt)
            .set("endedAt", endedAt)
            .set("createdAt", createdAt);
    }
};

}  // namespace Components::Schemas
