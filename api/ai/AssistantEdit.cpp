/*
 * Reads an assistant's edit from JSON and writes it back under the same keys.
 * AssistantEdit::fromJson reads the outer object and hands "changes" to Changes::fromJson, which
 * in turn reads the nested places, files, rules and schedules. A decoding error in a nested value
 * climbs out and fails the whole edit, except in "money", where it is caught. Each key is spelled
 * once in a reader and once in a writer, so the two must change together.
 */
#include "api/ai/AssistantEdit.h"

#include "api/client/Json.h"

using Components::Schemas::AiEdit;
using Components::Schemas::AiMoney;

namespace assistant_edit {

// The money of an edit: a value that does not read as money is left out
// rather than failing the whole edit.
std::optional<AiMoney> lenientMoney(const JsonReader& reader)
{
    try {
        // A missing "money" key and an unreadable one both end as no value, so the caller can't
        // tell them apart. Only decoding errors are caught; any other exception passes through.
        return reader.optRecord<AiMoney>("money");
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace assistant_edit

AssistantEdit::Changes::Place AssistantEdit::Changes::Place::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantEdit.Changes.Place"));
    // "heard" is required, so a place without it throws and takes the whole edit down, while a
    // missing "spaceId" leaves the words without a matched space.
    return {r.string("heard"), r.optString("spaceId")};
}

QJsonValue AssistantEdit::Changes::Place::toJson() const
{
    return JsonWriter().set("heard", heard).set("spaceId", spaceId);
}

AssistantEdit::Changes::AttachFile AssistantEdit::Changes::AttachFile::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantEdit.Changes.AttachFile"));
    // The values fill the fields by position, and all three are strings, so swapping two would
    // still compile.
    return {r.string("chatId"), r.string("fileId"), r.string("name")};
}

QJsonValue AssistantEdit::Changes::AttachFile::toJson() const
{
    return JsonWriter().set("chatId", chatId).set("fileId", fileId).set("name", name);
}

AssistantEdit::Changes AssistantEdit::Changes::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantEdit.Changes"));
    // Fields are assigned by name here, so their order need not follow the declaration, unlike the
    // positional returns elsewhere.
    Changes changes;
    changes.title = r.optString("title");
    // A Patch reads its own key from the reader because it must tell three states apart: left
    // alone, cleared and set. An optional holds only two.
    changes.due = Patch<QDateTime>::readFrom(r, "due");
    changes.recurrence = Patch<RecurrenceRule>::readFrom(r, "recurrence");
    // Read independently of "recurrence": that one replaces the whole rule, this one alters parts
    // of it. Both may be present after reading.
    changes.recurrencePatch = r.optRecord<RecurrencePatch>("recurrencePatch");
    changes.remindAt = Patch<QDateTime>::readFrom(r, "remindAt");
    changes.startAt = Patch<QDateTime>::readFrom(r, "startAt");
    changes.schedule = Patch<Schedule>::readFrom(r, "schedule");
    changes.scheduleDates = r.optMap<QList<ScheduleSlot>>("scheduleDates");
    changes.important = r.optBoolean("important");
    changes.forFund = r.optBoolean("forFund");
    // The underscore is there because delete is a C++ keyword; the JSON key has none.
    changes._delete = r.optBoolean("delete");
    changes.place = r.optRecord<Place>("place");
    changes.done = r.optBoolean("done");
    changes.addSteps = r.optList<QString>("addSteps");
    changes.addNotes = r.optString("addNotes");
    changes.attachFiles = r.optList<AttachFile>("attachFiles");
    changes.assignees = r.optList<Assignee>("assignees");
    changes.doneSteps = r.optList<QString>("doneSteps");
    changes.skip = r.optBoolean("skip");
    changes.money = assistant_edit::lenientMoney(r);
    return changes;
}

QJsonValue AssistantEdit::Changes::toJson() const
{
    JsonWriter w;
    w.set("title", title);
    // Patches write themselves, so that a cleared field stays distinct from an untouched one.
    due.writeTo(w, "due");
    recurrence.writeTo(w, "recurrence");
    w.set("recurrencePatch", recurrencePatch);
    remindAt.writeTo(w, "remindAt");
    startAt.writeTo(w, "startAt");
    schedule.writeTo(w, "schedule");
    w.set("scheduleDates", scheduleDates)
        .set("important", important)
        .set("forFund", forFund)
        .set("delete", _delete)
        .set("place", place)
        .set("done", done)
        .set("addSteps", addSteps)
        .set("addNotes", addNotes)
        .set("attachFiles", attachFiles)
        .set("assignees", assignees)
        .set("doneSteps", doneSteps)
        .set("skip", skip)
        .set("money", money);
    return w;
}

AssistantEdit AssistantEdit::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AssistantEdit"));
    // "candidates" and "chosen" must be present even when empty. Whether the chosen identifiers
    // occur among the candidates is not checked here.
    return {r.string("target"), r.list<AiEdit::CandidatesPayloadPayload>("candidates"), r.list<QString>("chosen"),
            r.optString("hint"), r.record<Changes>("changes")};
}

QJsonValue AssistantEdit::toJson() const
{
    return JsonWriter()
        .set("target", target)
        .set("candidates", candidates)
        .set("chosen", chosen)
        .set("hint", hint)
        .set("changes", changes);
}
