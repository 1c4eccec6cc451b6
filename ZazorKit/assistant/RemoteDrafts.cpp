/*
 * Decides whether dictation may go to the cloud and with which model, and converts the drafts that
 * come back. A repeat is converted twice: payload carries the detailed rule into the draft's
 * details, while simpleRule gives the draft itself a daily or weekly one. The due date likewise
 * goes into the draft as a moment and into the details as text. Missing settings give no
 * permission or no choice rather than an error.
 */
#include "ZazorKit/assistant/RemoteDrafts.h"

#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/text/Graphemes.h"

namespace remote_drafts {

using Payload = Components::Schemas::AiDraft::RecurrencePayload;
using Repeat = AiDraftsResult::Draft::Repeat;

std::optional<Recurrence::Freq> freqOf(const QString& word)
{
    return ::fromRaw<Recurrence::Freq>(word);
}

std::optional<Payload> payload(const std::optional<Repeat>& repeat)
{
    const std::optional<Recurrence::Freq> freq = repeat ? freqOf(repeat->freq) : std::nullopt;
    // A missing repeat and a frequency word unknown to Recurrence::Freq end alike: no recurrence
    // in the details.
    if (!freq)
        return std::nullopt;
    Payload result;
    // Cast by number, so both enums must give each frequency the same value; the restartEvery cast
    // below has the same need.
    result.freq = Payload::FreqPayload(int(*freq));
    result.interval = repeat->interval;
    result.byWeekday = repeat->byWeekday;
    result.until = repeat->until;
    result.count = repeat->count;
    result.start = repeat->start;
    if (repeat->restartEvery)
        result.restartEvery = Payload::RestartEveryPayload{
            Payload::RestartEveryPayload::FreqPayload(int(repeat->restartEvery->freq)), repeat->restartEvery->interval};
    // Any other value leaves result.missed untouched.
    if (repeat->missed == Recurrence::missedSkip)
        result.missed = Payload::MissedPayload::skip;
    else if (repeat->missed == Recurrence::missedOverdue)
        result.missed = Payload::MissedPayload::overdue;
    result.tz = repeat->tz;
    return result;
}

// Daily, or weekly on the repeat's weekdays; the full rule lives in the
// details.
std::optional<Recurrence> simpleRule(const std::optional<Repeat>& repeat)
{
    const std::optional<Recurrence::Freq> freq = repeat ? freqOf(repeat->freq) : std::nullopt;
    // An empty `freq` differs from both values, so this also catches a missing repeat.
    if (freq != Recurrence::Freq::daily && freq != Recurrence::Freq::weekly)
        return std::nullopt;
    Recurrence rule;
    rule.freq = *freq;
    // The repeat's interval is not carried over: every 2 weeks on Monday becomes weekly on Monday
    // here, while payload keeps the 2.
    rule.interval = 1;
    if (*freq == Recurrence::Freq::weekly)
        rule.byWeekday = repeat->byWeekday;
    return rule;
}

std::optional<QString> textOf(const std::optional<QDateTime>& instant)
{
    return instant ? std::optional<QString>(AssistantApply::dateText(*instant)) : std::nullopt;
}

}  // namespace remote_drafts

namespace RemoteDrafts {

using namespace remote_drafts;

bool allowedByPlatform(const std::optional<AiConfig>& config, const QString& platform)
{
    // A missing config or a missing surface list counts as no.
    return config && config->enabled && config->remoteSurfaces && config->remoteSurfaces->contains(platform);
}

std::optional<std::pair<QString, QString>> draftsChoice(const std::optional<AiPrefs>& prefs)
{
    if (!prefs)
        return std::nullopt;
    const auto entry = prefs->features.constFind(QStringLiteral("drafts"));
    // With `single` set, `all` decides; otherwise only the "drafts" entry counts, and `all` is no
    // fallback when that entry is absent.
    const std::optional<AiPrefs::Choice> choice =
        prefs->single ? std::optional<AiPrefs::Choice>(prefs->all)
                      : (entry == prefs->features.cend() ? std::nullopt : std::optional<AiPrefs::Choice>(*entry));
    // A remote choice lacking its provider or model counts as none, so the caller gets both or
    // nothing.
    if (!choice || choice->kind != QLatin1String("remote") || !choice->provider || !choice->model)
        return std::nullopt;
    return std::make_pair(*choice->provider, *choice->model);
}

QList<VoiceDrafts::Draft> drafts(const AiDraftsResult& from)
{
    QList<VoiceDrafts::Draft> result;
    for (const AiDraftsResult::Draft& draft : from.drafts) {
        // Counted as the user sees characters: one emoji is one.
        const QString title = draft.title.trimmed();
        if (Graphemes::split(title).size() < 2)
            continue;
        Components::Schemas::AiDraft details;
        // The trimmed title goes into both the details and the draft, so the two agree.
        details.title = title;
        details.notes = draft.notes;
        details.steps = draft.steps;
        details.schedule = draft.schedule;
        details.important = draft.important;
        details.forFund = draft.forFund;
        details.source = draft.source;
        details.unsure = draft.unsure;
        details.assignees = draft.assignees;
        details.whoMissing = draft.whoMissing;
        details.place = draft.place;
        details.due = textOf(draft.due);
        details.remindAt = textOf(draft.remindAt);
        details.startAt = textOf(draft.startAt);
        details.recurrence = payload(draft.recurrence);
        result.append(VoiceDrafts::Draft(title, draft.due, simpleRule(draft.recurrence), draft.source, details));
    }
    return result;
}

}  // namespace RemoteDrafts
