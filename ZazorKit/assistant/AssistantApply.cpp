/*
 * Converts the assistant's records into the app's own types, and some of them back. A draft goes
 * through newItem(), which trims the text, reads the dates and adapts repetition, schedule and
 * assignees. An edit goes through plan(), which holds the wanted changes against the candidate
 * item and leaves out some that would change nothing. The date and schedule helpers answer
 * unreadable input with none, and callers rely on that to fall back or leave a field unset. No
 * state is kept between calls, but some results depend on the system time zone.
 */
#include "ZazorKit/assistant/AssistantApply.h"

#include "ZazorKit/assistant/WordMatch.h"

#include <QtCore/QSet>

#include <exception>

namespace assistant_apply {

using namespace AssistantApply;

using Components::Schemas::AiDraft;
using Payload = Components::Schemas::AiDraft::RecurrencePayload;
using Candidate = AssistantApply::Candidate;
using AssistantApply::EditPlan;

constexpr qsizetype mostNotes = 4000;

// The three repeat forms share the four frequency words in the same order.
template <class To, class From> To sameFreq(From freq)
{
    // Casts by position, so a word added or moved in one enum needs the same place in the others;
    // the compiler does not notice a mismatch.
    return To(int(freq));
}

std::optional<QString> missedWord(std::optional<Payload::MissedPayload> missed)
{
    if (!missed)
        return std::nullopt;
    // Whatever is not `skip` becomes the overdue word, while none stays none, so a missing choice
    // is not turned into one.
    return *missed == Payload::MissedPayload::skip ? Recurrence::missedSkip : Recurrence::missedOverdue;
}

std::optional<QString> missedWord(std::optional<Components::Schemas::Recurrence::MissedPayload> missed)
{
    if (!missed)
        return std::nullopt;
    return *missed == Components::Schemas::Recurrence::MissedPayload::skip ? Recurrence::missedSkip
                                                                           : Recurrence::missedOverdue;
}

std::optional<QDateTime> shifted(const std::optional<QDateTime>& instant, qint64 seconds)
{
    return instant ? std::optional<QDateTime>(instant->addSecs(seconds)) : std::nullopt;
}

std::optional<QString> textOf(const std::optional<QDateTime>& instant)
{
    return instant ? std::optional<QString>(dateText(*instant)) : std::nullopt;
}

QString trimmed(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed();
}

QList<QString> trimmedSteps(const QList<QString>& steps)
{
    QList<QString> kept;
    for (const QString& step : steps) {
        if (!step.trimmed().isEmpty())
            kept.append(step.trimmed());
    }
    return kept;
}

// The patch has three states: clear removes the repetition, unchanged leaves the plan alone, and
// set brings a whole rule.
void planRecurrence(const AssistantEdit::Changes& changes, const Candidate& candidate, EditPlan& plan)
{
    const Patch<RecurrenceRule>& rule = changes.recurrence;
    if (rule.isClear()) {
        plan.fields.recurrence = Patch<Recurrence>::clear();
        return;
    }
    if (!rule.isSet())
        return;
    Recurrence chosen = rule.value()->recurrence();
    // When the edit also holds a partial change and the item has a rule, the change is merged into
    // the item's own rule. If the merge gives nothing, the edit's whole rule stands.
    if (changes.recurrencePatch && candidate.recurrence) {
        if (const auto merged = Recurrence::merge(recurrence(*candidate.recurrence), *changes.recurrencePatch))
            chosen = *merged;
    }
    plan.fields.recurrence = Patch<Recurrence>::set(withLocalZone(chosen, QTimeZone::systemTimeZone()));
}

void planSchedule(const AssistantEdit::Changes& changes, const Candidate& candidate, EditPlan& plan)
{
    plan.fields.schedule = changes.schedule;
    // Single dates count only when the edit leaves the schedule itself unchanged and the item has
    // one to put them in; otherwise they are dropped.
    if (!changes.scheduleDates || !changes.schedule.isUnchanged() || !candidate.schedule)
        return;
    std::optional<Schedule> converted = schedule(*candidate.schedule);
    if (!converted)
        return;
    QMap<QString, QList<ScheduleSlot>> dates = converted->dates.value_or(QMap<QString, QList<ScheduleSlot>>());
    // insert() replaces a date's whole slot list: changes for the 2nd and 3rd laid over dates for
    // the 1st and 2nd give three dates, the 2nd taken from the change.
    for (auto it = changes.scheduleDates->cbegin(); it != changes.scheduleDates->cend(); ++it)
        dates.insert(it.key(), it.value());
    converted->dates = dates;
    plan.fields.schedule = Patch<Schedule>::set(*converted);
}

using Step = Components::Schemas::AiEdit::CandidatesPayloadPayload::StepsPayloadPayload;

QList<Step> openSteps(const Candidate& candidate)
{
    QList<Step> open;
    for (const Step& step : candidate.steps) {
        if (!step.done)
            open.append(step);
    }
    return open;
}

// Looks up each text among the open steps and keeps the first match. A text without a match is
// passed over, two texts for one step give one id, and finished steps are not searched, so naming
// one has no effect.
QList<QString> doneStepIds(const QList<QString>& texts, const Candidate& candidate)
{
    const QList<Step> open = openSteps(candidate);
    QList<QString> ids;
    for (const QString& text : texts) {
        const QList<Step> found = WordMatch::named<Step>(text, open, &Step::title, 1);
        if (!found.isEmpty() && !ids.contains(found.first().id))
            ids.append(found.first().id);
    }
    return ids;
}

}  // namespace assistant_apply

namespace AssistantApply {

using namespace assistant_apply;

bool EditPlan::operator==(const EditPlan& other) const
{
    if (attach.size() != other.attach.size())
        return false;
    for (qsizetype i = 0; i < attach.size(); ++i) {
        if (attach.at(i).fileId != other.attach.at(i).fileId)
            return false;
    }
    return addSteps == other.addSteps && doneStepIds == other.doneStepIds && complete == other.complete
        && remove == other.remove && skip == other.skip;
}

std::optional<QDateTime> readDate(const QString& text)
{
    // A date alone is no moment.
    if (!text.contains(QLatin1Char('T')))
        return std::nullopt;
    QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!instant.isValid())
        instant = QDateTime::fromString(text, Qt::ISODate);
    if (!instant.isValid())
        return std::nullopt;
    // Without a zone designator the text is read in UTC.
    if (instant.timeSpec() == Qt::LocalTime)
        instant.setTimeZone(QTimeZone::utc());
    // An offset is worked in here: a time of 09:00:00+03:00 becomes 06:00 UTC, while 09:00:00
    // without one stays 09:00 UTC.
    return instant.toUTC();
}

std::optional<QDateTime> readDate(const std::optional<QString>& text)
{
    return text ? readDate(*text) : std::nullopt;
}

// Fractions of a second are cut, so 09:00:00.750 comes back from readDate() as 09:00:00.
QString dateText(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

Recurrence withLocalZone(const Recurrence& recurrence, const QTimeZone& zone)
{
    Recurrence result = recurrence;
    // A zone already named is kept, so a rule that passes through here twice is not changed again.
    if (!result.tz && result.forgivesMiss())
        result.tz = QString::fromUtf8(zone.id());
    return result;
}

Recurrence recurrence(const Payload& payload)
{
    Recurrence result;
    result.freq = sameFreq<Recurrence::Freq>(payload.freq);
    result.interval = payload.interval.value_or(1);
    result.byWeekday = payload.byWeekday;
    result.until = payload.until;
    result.count = payload.count;
    if (payload.restartEvery)
        result.restartEvery = Recurrence::Period{sameFreq<Recurrence::Freq>(payload.restartEvery->freq),
                                                 payload.restartEvery->interval};
    result.start = payload.start;
    result.missed = missedWord(payload.missed);
    result.tz = payload.tz;
    return withLocalZone(result, QTimeZone::systemTimeZone());
}

Recurrence recurrence(const Components::Schemas::Recurrence& rule)
{
    Recurrence result;
    result.freq = sameFreq<Recurrence::Freq>(rule.freq);
    result.interval = rule.interval;
    result.byWeekday = rule.byWeekday;
    result.until = rule.until;
    result.count = rule.count;
    if (rule.restartEvery)
        result.restartEvery =
            Recurrence::Period{sameFreq<Recurrence::Freq>(rule.restartEvery->freq), rule.restartEvery->interval};
    result.start = rule.start;
    result.missed = missedWord(rule.missed);
    result.tz = rule.tz;
    return result;
}

Payload payload(const Recurrence& recurrence)
{
    Payload result;
    result.freq = sameFreq<Payload::FreqPayload>(recurrence.freq);
    result.interval = recurrence.interval;
    result.byWeekday = recurrence.byWeekday;
    result.until = recurrence.until;
    result.count = recurrence.count;
    if (recurrence.restartEvery)
        result.restartEvery = Payload::RestartEveryPayload{
            sameFreq<Payload::RestartEveryPayload::FreqPayload>(recurrence.restartEvery->freq),
            recurrence.restartEvery->interval};
    result.start = recurrence.start;
    // Any other word, like none, leaves the payload's field unset.
    if (recurrence.missed == Recurrence::missedSkip)
        result.missed = Payload::MissedPayload::skip;
    else if (recurrence.missed == Recurrence::missedOverdue)
        result.missed = Payload::MissedPayload::overdue;
    result.tz = recurrence.tz;
    return result;
}

std::optional<Schedule> schedule(const Components::Schemas::Schedule& schedule)
{
    // An exception from the conversion becomes none, which lets newItem() fall back to the start
    // time and planSchedule() leave the schedule as it is.
    try {
        return Schedule::fromJson(schedule.toJson());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

SyncMutations::NewItem newItem(const AiDraft& draft, const QString& spaceId)
{
    const std::optional<QDateTime> due = readDate(draft.due);
    SyncMutations::NewItem item(spaceId, draft.title.trimmed(), due);
    // Blank notes, and steps that are all blank, leave their fields unset rather than set to
    // something empty.
    if (const QString notes = trimmed(draft.notes); !notes.isEmpty())
        item.notes = notes;
    if (const QList<QString> steps = trimmedSteps(draft.steps.value_or(QList<QString>())); !steps.isEmpty()) {
        QList<SyncMutations::NewItem::NewStep> newSteps;
        for (const QString& title : steps)
            newSteps.append({title});
        item.steps = newSteps;
    }
    if (draft.recurrence)
        item.recurrence = recurrence(*draft.recurrence);
    item.remindAt = readDate(draft.remindAt);
    // Start and schedule are taken over only beside a readable due date. The schedule goes first;
    // the start is read only when there is no schedule or it does not convert.
    if (due) {
        std::optional<Schedule> converted = draft.schedule ? schedule(*draft.schedule) : std::nullopt;
        if (converted)
            item.schedule = converted;
        else
            item.startAt = readDate(draft.startAt);
    }
    if (draft.important == true)
        item.important = true;
    if (draft.forFund == true)
        item.forFund = true;
    if (draft.assignees && !draft.assignees->isEmpty()) {
        QList<Assignee> assignees;
        for (const auto& person : *draft.assignees) {
            // The two enums meet through their raw text, and a kind the app's enum does not know
            // is taken as a user.
            const auto kind = ::fromRaw<Assignee::Kind>(Components::Schemas::toRaw(person.kind));
            assignees.append({kind.value_or(Assignee::Kind::user), person.id});
        }
        item.assignees = assignees;
    }
    return item;
}

SyncMutations::NewItem changingDue(const SyncMutations::NewItem& item, const std::optional<QDateTime>& to)
{
    SyncMutations::NewItem result = item;
    result.dueAt = to;
    if (!to) {
        result.startAt.reset();
        result.schedule.reset();
        result.recurrence.reset();
    } else if (item.dueAt) {
        // Moving the due time from 10:00 to 12:30 gives a shift of 9000 seconds, so a start at
        // 09:00 becomes 11:30. Without an earlier due date there is nothing to measure from, and
        // start and reminder stay as they are.
        const qint64 shift = item.dueAt->secsTo(*to);
        result.startAt = shifted(item.startAt, shift);
        result.remindAt = shifted(item.remindAt, shift);
    }
    return result;
}

AiDraft changingDue(const AiDraft& draft, const std::optional<QDateTime>& to)
{
    // Goes through the item form so that both overloads shift alike. Only the dates are copied
    // back, rewritten by dateText(), so a reminder that readDate() cannot read ends up as none.
    const SyncMutations::NewItem moved = changingDue(newItem(draft, QString()), to);
    AiDraft result = draft;
    result.due = textOf(moved.dueAt);
    result.startAt = textOf(moved.startAt);
    result.remindAt = textOf(moved.remindAt);
    if (!to) {
        result.recurrence.reset();
        result.schedule.reset();
    }
    return result;
}

EditPlan plan(const AssistantEdit& edit, const Candidate& candidate)
{
    const AssistantEdit::Changes& changes = edit.changes;
    EditPlan plan;
    if (const QString title = trimmed(changes.title); !title.isEmpty())
        plan.fields.title = title;
    plan.fields.dueAt = changes.due;
    plan.fields.remindAt = changes.remindAt;
    plan.fields.startAt = changes.startAt;
    planRecurrence(changes, candidate, plan);
    planSchedule(changes, candidate, plan);
    plan.fields.important = changes.important;
    plan.fields.forFund = changes.forFund;
    // A move to the space the item is already in is no change and stays out of the patch.
    if (changes.place && changes.place->spaceId && *changes.place->spaceId != candidate.spaceId)
        plan.fields.spaceId = changes.place->spaceId;
    plan.fields.assignees = changes.assignees;
    if (const QString added = trimmed(changes.addNotes); !added.isEmpty()) {
        const QString own = trimmed(candidate.notes);
        const QString notes = own.isEmpty() ? added : own + QStringLiteral("\n\n") + added;
        // The limit covers old and new notes together and cuts at the end: 3990 characters, 2 line
        // feeds and 20 added ones make 4012, so the last 12 are lost.
        plan.fields.notes = Patch<QString>::set(notes.left(mostNotes));
    }
    plan.addSteps = trimmedSteps(changes.addSteps.value_or(QList<QString>()));
    plan.doneStepIds = doneStepIds(changes.doneSteps.value_or(QList<QString>()), candidate);
    // Any status but open counts as done. `complete` is set only when the wish differs from the
    // state: wishing an open item done gives true, wishing it for a finished one gives nothing.
    const bool isDone = candidate.status != Candidate::StatusPayload::open;
    if (changes.done && *changes.done != isDone)
        plan.complete = changes.done;
    // The other parts of the plan stay filled in beside this, so whoever applies it has to look at
    // `remove` first.
    plan.remove = changes._delete == true;
    // A skip needs an open item that this edit does not complete as well. An occurrence that does
    // not read as a moment leaves `skip` empty.
    if (changes.skip == true && !plan.complete && !isDone)
        plan.skip = readDate(candidate.occurrence);
    for (const AssistantEdit::Changes::AttachFile& file : changes.attachFiles.value_or(QList<AssistantEdit::Changes::AttachFile>()))
        plan.attach.append({file.chatId, file.fileId});
    return plan;
}

}  // namespace AssistantApply
