/*
 * Converts the answer of the draft parser to and from JSON. The result reads its list of Draft
 * records, and each Draft reads its own Repeat, so one call at the top builds the whole tree.
 * Places, schedules and assignees use the shared schema types instead of records of their own.
 * Fields are filled by position when reading and named by key when writing.
 */
#include "api/records/AiDraftsResult.h"

#include "api/client/Json.h"

using Components::Schemas::AiAssignee;
using Components::Schemas::AiDraft;

AiDraftsResult::Draft::Repeat AiDraftsResult::Draft::Repeat::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Repeat"));
    // For {"freq":"weekly","byWeekday":[1,3]} this gives `freq` "weekly", `byWeekday` holding 1
    // and 3, and the other seven fields absent; no default interval is filled in.
    return {r.string("freq"),
            r.optList<qint64>("byWeekday"),
            r.optInteger("interval"),
            r.optDate("until"),
            r.optInteger("count"),
            r.optRecord<Recurrence::Period>("restartEvery"),
            r.optDate("start"),
            r.optString("missed"),
            r.optString("tz")};
}

QJsonValue AiDraftsResult::Draft::Repeat::toJson() const
{
    return JsonWriter()
        .set("freq", freq)
        .set("byWeekday", byWeekday)
        .set("interval", interval)
        .set("until", until)
        .set("count", count)
        .set("restartEvery", restartEvery)
        .set("start", start)
        .set("missed", missed)
        .set("tz", tz);
}

AiDraftsResult::Draft AiDraftsResult::Draft::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Draft"));
    // The order is that of the declaration, not of meaning: `due` comes second, while `remindAt`
    // and `startAt` stand together further down. Those two share a type, as do the three flags
    // after the schedule, so the compiler would not notice a swap.
    return {r.string("title"),
            r.optDate("due"),
            r.optRecord<Repeat>("recurrence"),
            r.string("source"),
            r.optString("notes"),
            r.optList<QString>("steps"),
            r.optDate("remindAt"),
            r.optDate("startAt"),
            r.optRecord<Components::Schemas::Schedule>("schedule"),
            r.optBoolean("important"),
            r.optBoolean("forFund"),
            r.optBoolean("unsure"),
            r.optList<AiAssignee>("assignees"),
            r.optList<QString>("whoMissing"),
            r.optRecord<AiDraft::PlacePayload>("place")};
}

QJsonValue AiDraftsResult::Draft::toJson() const
{
    return JsonWriter()
        .set("title", title)
        .set("due", due)
        .set("recurrence", recurrence)
        .set("source", source)
        .set("notes", notes)
        .set("steps", steps)
        .set("remindAt", remindAt)
        .set("startAt", startAt)
        .set("schedule", schedule)
        .set("important", important)
        .set("forFund", forFund)
        .set("unsure", unsure)
        .set("assignees", assignees)
        .set("whoMissing", whoMissing)
        .set("place", place);
}

AiDraftsResult AiDraftsResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiDraftsResult"));
    // `fellBack` and `limited` are neighbouring booleans with different meanings, so keep their
    // order. An answer with `by` "rules" and `fellBack` true means a model was tried without
    // usable result; with `limited` true none was called.
    return {r.string("by"),        r.list<Draft>("drafts"), r.optString("model"),
            r.boolean("fellBack"), r.boolean("limited"),    r.optString("moderation")};
}

QJsonValue AiDraftsResult::toJson() const
{
    return JsonWriter()
        .set("by", by)
        .set("drafts", drafts)
        .set("model", model)
        .set("fellBack", fellBack)
        .set("limited", limited)
        .set("moderation", moderation);
}
