/*
 * Turns a queue entry into a JSON object and back, and carries drafts between the stored form and
 * the review form. toJson and fromJson mirror each other through the helpers of the namespace, so
 * a key changed on one side has to change on the other. The writer leaves out optional values that
 * are not set, and the reader takes a missing key as none but refuses a value of the wrong type.
 * Reading is all or nothing: one bad draft refuses the whole entry.
 */
#include "DozudOru/voice/VoiceInboxEntry.h"

#include <QtCore/QJsonArray>
#include <QtCore/QTimeZone>

#include <cmath>
#include <exception>

namespace voice_inbox_entry {

// Both directions count from this instant, so moving it would shift every time already stored. UTC
// keeps the numbers independent of the machine's zone.
const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

// These words are the stored form, and stateOf matches against them; after a rename, entries saved
// with the old word are refused by fromJson.
QString stateWord(VoiceInboxEntry::State state)
{
    switch (state) {
    case VoiceInboxEntry::State::parsing:
        return QStringLiteral("parsing");
    case VoiceInboxEntry::State::ready:
        return QStringLiteral("ready");
    case VoiceInboxEntry::State::failed:
        return QStringLiteral("failed");
    }
    return {};
}

// Runs stateWord backwards over the listed states. A new state must join this list too, or it
// would be written but refused on reading.
std::optional<VoiceInboxEntry::State> stateOf(const QJsonValue& word)
{
    for (const auto state :
         {VoiceInboxEntry::State::parsing, VoiceInboxEntry::State::ready, VoiceInboxEntry::State::failed}) {
        if (word.isString() && stateWord(state) == word.toString())
            return state;
    }
    return std::nullopt;
}

// Fractions keep the milliseconds: 90250 ms after the reference is written as 90.25, and an
// earlier moment becomes negative.
QJsonValue instant(const QDateTime& moment)
{
    return double(referenceDate.msecsTo(moment)) / 1000.0;
}

std::optional<QDateTime> instantOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Rounds rather than cuts, because a product that lands just under a whole millisecond would
    // otherwise lose one; 90.25 gives 90250 ms again.
    return referenceDate.addMSecs(qint64(std::llround(value.toDouble() * 1000.0)));
}

void insertOptional(QJsonObject& object, const char* key, const std::optional<QString>& value)
{
    // An empty text that is set is still written, so it stays distinct from none.
    if (value)
        object.insert(QLatin1String(key), *value);
}

// A present key must hold text; an absent one reads as none.
bool readOptional(const QJsonObject& object, const char* key, std::optional<QString>& into)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A null counts as absent here, and the target keeps the value it had, which is none in a new
    // entry.
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString())
        return false;
    into = value.toString();
    return true;
}

// Title and source are written even when empty, because draftOf refuses a draft without them.
QJsonObject draftJson(const VoiceInboxEntry::Draft& draft)
{
    QJsonObject object;
    object.insert(QStringLiteral("title"), draft.title);
    if (draft.due)
        object.insert(QStringLiteral("due"), instant(*draft.due));
    if (draft.recurrence)
        object.insert(QStringLiteral("recurrence"), draft.recurrence->toJson());
    object.insert(QStringLiteral("source"), draft.source);
    if (draft.details)
        object.insert(QStringLiteral("details"), draft.details->toJson());
    return object;
}

std::optional<VoiceInboxEntry::Draft> draftOf(const QJsonValue& value)
{
    // A value that is not an object gives an empty one here, so the lookups are harmless until the
    // check below refuses it.
    const QJsonObject object = value.toObject();
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue source = object.value(QStringLiteral("source"));
    if (!value.isObject() || !title.isString() || !source.isString())
        return std::nullopt;
    VoiceInboxEntry::Draft draft{title.toString(), {}, {}, source.toString(), {}};
    // Stricter than readOptional: a due key that is present but null refuses the draft instead of
    // reading as none.
    if (object.contains(QStringLiteral("due"))) {
        draft.due = instantOf(object.value(QStringLiteral("due")));
        if (!draft.due)
            return std::nullopt;
    }
    // The nested records read their own forms and throw on a bad one.
    try {
        if (object.contains(QStringLiteral("recurrence")))
            draft.recurrence = Recurrence::fromJson(object.value(QStringLiteral("recurrence")));
        if (object.contains(QStringLiteral("details")))
            draft.details = Components::Schemas::AiDraft::fromJson(object.value(QStringLiteral("details")));
    } catch (const std::exception&) {
        // A nested record that cannot be read refuses the whole draft, not just its own field.
        return std::nullopt;
    }
    return draft;
}

}  // namespace voice_inbox_entry

VoiceInboxEntry::Draft VoiceInboxEntry::Draft::of(const VoiceDrafts::Draft& draft)
{
    // The values are matched by position, so their order must follow the fields of the struct.
    return {draft.title, draft.due, draft.recurrence, draft.source, draft.details};
}

VoiceDrafts::Draft VoiceInboxEntry::Draft::reviewed() const
{
    return VoiceDrafts::Draft(title, due, recurrence, source, details);
}

// The state keeps its default, parsing, which is what the worker looks for when it picks the next
// entry.
VoiceInboxEntry::VoiceInboxEntry(QString transcript, std::optional<QString> spaceId, std::optional<QString> itemId,
                                 bool isList, QDateTime createdAt)
    : id_(QUuid::createUuid()),
      transcript_(std::move(transcript)),
      createdAt_(createdAt.toUTC()),
      spaceId_(std::move(spaceId)),
      itemId_(std::move(itemId)),
      isList_(isList)
{
}

VoiceInboxEntry::VoiceInboxEntry(QUuid id, State state)
    : id_(id), createdAt_(QDateTime::currentDateTimeUtc()), state_(state)
{
}

// All five values are replaced together, so a none passed here clears what an earlier parse had
// left.
void VoiceInboxEntry::setOutcome(QList<Draft> drafts, std::optional<QString> byModel,
                                 std::optional<QString> explanation, std::optional<QString> moderation,
                                 std::optional<QString> mode)
{
    drafts_ = std::move(drafts);
    byModel_ = std::move(byModel);
    explanation_ = std::move(explanation);
    moderation_ = std::move(moderation);
    mode_ = std::move(mode);
}

std::optional<VoiceInboxEntry> VoiceInboxEntry::fromJson(const QJsonObject& object)
{
    using namespace voice_inbox_entry;
    VoiceInboxEntry entry;
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue transcript = object.value(QStringLiteral("transcript"));
    const QJsonValue isList = object.value(QStringLiteral("isList"));
    const QJsonValue drafts = object.value(QStringLiteral("drafts"));
    const std::optional<QDateTime> createdAt = instantOf(object.value(QStringLiteral("createdAt")));
    const std::optional<State> state = stateOf(object.value(QStringLiteral("state")));
    // A missing, mistyped or malformed id ends up as the null id, so the single isNull test below
    // covers all three.
    entry.id_ = QUuid::fromString(id.toString());
    if (entry.id_.isNull() || !transcript.isString() || !isList.isBool() || !drafts.isArray() || !createdAt ||
        !state)
        return std::nullopt;
    entry.transcript_ = transcript.toString();
    entry.createdAt_ = *createdAt;
    entry.isList_ = isList.toBool();
    entry.state_ = *state;
    for (const QJsonValue& value : drafts.toArray()) {
        const std::optional<Draft> draft = draftOf(value);
        if (!draft)
            return std::nullopt;
        entry.drafts_.append(*draft);
    }
    if (!readOptional(object, "spaceId", entry.spaceId_) || !readOptional(object, "itemId", entry.itemId_) ||
        !readOptional(object, "byModel", entry.byModel_) ||
        !readOptional(object, "explanation", entry.explanation_) ||
        !readOptional(object, "moderation", entry.moderation_) || !readOptional(object, "mode", entry.mode_))
        return std::nullopt;
    return entry;
}

QJsonObject VoiceInboxEntry::toJson() const
{
    using namespace voice_inbox_entry;
    QJsonObject object;
    // QUuid::fromString accepts this form without braces, in either letter case.
    object.insert(QStringLiteral("id"), id_.toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("transcript"), transcript_);
    object.insert(QStringLiteral("createdAt"), instant(createdAt_));
    insertOptional(object, "spaceId", spaceId_);
    insertOptional(object, "itemId", itemId_);
    object.insert(QStringLiteral("isList"), isList_);
    object.insert(QStringLiteral("state"), stateWord(state_));
    QJsonArray drafts;
    for (const Draft& draft : drafts_)
        drafts.append(draftJson(draft));
    // Written even when empty, because fromJson requires the array.
    object.insert(QStringLiteral("drafts"), drafts);
    insertOptional(object, "byModel", byModel_);
    insertOptional(object, "explanation", explanation_);
    insertOptional(object, "moderation", moderation_);
    insertOptional(object, "mode", mode_);
    return object;
}
