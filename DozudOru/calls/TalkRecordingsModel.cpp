/*
 * Loads the recordings and then the chat's AI state, derives from them what a view should show,
 * and reloads while an analysis runs. load() emits changed() after storing each answer and ends in
 * startPolling(), which starts or retires the poll() loop; that loop calls load() again. pollKey_
 * and pollSerial_ keep a single loop current across this circle. The coroutines check a QPointer
 * after waiting, because the model can be destroyed meanwhile.
 */
#include "DozudOru/calls/TalkRecordingsModel.h"

#include "DozudOru/calls/TalkCallRules.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkRecording;
using Components::Schemas::TalkRecordingList;

TalkRecordingsModel::TalkRecordingsModel(std::function<ZazorClient()> client, Clock& clock, QString threadId,
                                         std::optional<QString> callId, QObject* parent)
    : QObject(parent), client_(std::move(client)), clock_(clock), threadId_(std::move(threadId)),
      callId_(std::move(callId))
{
}

TalkRecordingsModel::Page TalkRecordingsModel::page() const
{
    // Loaded rows win over a failure: load() keeps values_ when a reload fails, so cards already
    // listed stay up. An empty list followed by a failed reload gives failed.
    if (values_ && !values_->items.isEmpty())
        return Page::listed;
    if (failed_)
        return Page::failed;
    return values_ ? Page::empty : Page::loading;
}

bool TalkRecordingsModel::showsPersonalControl() const
{
    if (!values_ || !values_->transcribe)
        return false;
    // A missing AI state counts as nothing being set up, so both flags are then true.
    const bool noSpeechToken = !ai_ || !ai_->recordingSpeechBillingToken;
    const bool notReady = !ai_ || !ai_->ready;
    for (const TalkRecording& recording : values_->items) {
        if (recording.status != TalkRecording::StatusPayload::completed)
            continue;
        if (!recording.transcript && noSpeechToken)
            return true;
        if (recording.transcript && !recording.summary && notReady)
            return true;
    }
    return false;
}

QCoro::Task<> TalkRecordingsModel::load()
{
    const QPointer<TalkRecordingsModel> self(this);
    failed_ = false;
    Q_EMIT changed();
    const ZazorClient client = client_();
    TalkRecordingList list;
    try {
        list = co_await client.talkRecordings(threadId_, callId_);
    } catch (const std::exception&) {
        if (self) {
            failed_ = true;
            Q_EMIT changed();
        }
        co_return;
    }
    if (!self)
        co_return;
    values_ = std::move(list);
    Q_EMIT changed();
    std::optional<TalkAiState> ai;
    try {
        // A failure here leaves ai empty and failed_ untouched, so the recordings still show.
        ai = co_await client.talkAi(threadId_);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    ai_ = std::move(ai);
    Q_EMIT changed();
    startPolling();
}

void TalkRecordingsModel::startPolling()
{
    const bool key = values_ && TalkCallRules::recordingAnalysisInFlight(values_->items);
    // The reloads made by poll() pass here too; without this return each one would start a further
    // loop.
    if (pollKey_ == key)
        return;
    pollKey_ = key;
    if (key)
        poll(++pollSerial_);
    else
        ++pollSerial_;
}

QCoro::Task<> TalkRecordingsModel::poll(int serial)
{
    const QPointer<TalkRecordingsModel> self(this);
    Clock& clock = clock_;
    // A failed reload leaves values_ as it was, so the loop tries again after the next pause.
    while (self && pollSerial_ == serial && values_ && TalkCallRules::recordingAnalysisInFlight(values_->items)) {
        try {
            co_await clock.sleep(std::chrono::seconds(5));
        } catch (const Clock::Stopped&) {
            co_return;
        }
        // A loop started with serial 1 ends here once startPolling() has raised pollSerial_ to 2
        // during the sleep.
        if (!self || pollSerial_ != serial)
            co_return;
        co_await load();
    }
}
