/*
 * Keeps one strip of recording actions per recording of the thread and lays it over the room its
 * call line leaves in the list. sync() matches the strips to the thread's recordings and then asks
 * the list for a new layout, since heightFor() may now answer differently. place() moves the
 * strips over the call lines in view and hides the others. Both work on the same map, and the
 * placing flag keeps place() from entering itself and eventFilter() from asking for a layout
 * meanwhile.
 */
#include "DozudOru/talk/conversation/TalkCallActionsHost.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calls/TalkRecordingActions.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"

#include <QtCore/QEvent>
#include <QtCore/QSet>

using Components::Schemas::TalkRecording;
using Components::Schemas::TalkSystem;

namespace talk_call_actions_host {

// The call a row's line tells of, if it is one.
std::optional<QString> callOf(const TalkMessageListModel::Entry& entry)
{
    if (entry.kind != TalkMessageListModel::Kind::message || !entry.message || !entry.message->system)
        return std::nullopt;
    // Only this alternative of the system message is read for a call id; a row with another one
    // counts as no call line.
    if (const auto* call = std::get_if<TalkSystem::Case1Payload>(&entry.message->system->value))
        return call->callId;
    return std::nullopt;
}

}  // namespace talk_call_actions_host

TalkCallActionsHost::TalkCallActionsHost(TalkMessageListView& list, TalkThreadModel& model,
                                         std::function<void(const QString&)> open)
    : QObject(&list), list_(list), model_(&model), open_(std::move(open))
{
    // Recordings that were there before the connection send no signal, so the first sync is made
    // by hand.
    connect(&model.recordings(), &TalkRecordingsModel::changed, this, &TalkCallActionsHost::sync);
    sync();
}

TalkRecordingActions* TalkCallActionsHost::actions(const QString& callId) const
{
    return actions_.value(callId);
}

int TalkCallActionsHost::heightFor(const QString& callId) const
{
    // The map is keyed by recording id and asked with a call id, so the two must be the same
    // value. An unknown call and a destroyed strip both read as null and take no room; the maximum
    // turns the -1 of an invalid size hint into 0.
    const TalkRecordingActions* made = actions_.value(callId);
    return made ? std::max(0, made->sizeHint().height()) : 0;
}

void TalkCallActionsHost::sync()
{
    if (!model_ || !model_->data())
        return;
    TalkRecordingsModel& recordings = model_->recordings();
    const auto& values = recordings.values();
    // Without values the loop below sees an empty list, so the strips made so far are all dropped.
    const bool transcribe = values && values->transcribe;
    QSet<QString> listed;
    for (const TalkRecording& recording : values ? values->items : QList<TalkRecording>()) {
        listed.insert(recording.id);
        // A strip destroyed elsewhere reads as null here and is made anew, its entry replaced by
        // the insert below.
        if (TalkRecordingActions* kept = actions_.value(recording.id)) {
            kept->update(recording, transcribe, recordings.ai());
            continue;
        }
        // The reload may be asked for after the recordings model is gone, so it holds a guarded
        // pointer and then does nothing.
        const QPointer<TalkRecordingsModel> reload(&recordings);
        const auto open = [open = open_, id = recording.id] {
            if (open)
                open(id);
        };
        auto* made = new TalkRecordingActions(TalkAiSession::of(*model_->data()), UserDefaults::standard(),
                                              model_->threadId(), recording, transcribe, recordings.ai(), open,
                                              [reload]() -> QCoro::Task<> {
                                                  if (reload)
                                                      co_await reload->load();
                                              },
                                              list_.viewport());
        // Stays hidden until place() finds its call line on screen.
        made->hide();
        // A strip that grows or shrinks moves the rows below it.
        made->installEventFilter(this);
        actions_.insert(recording.id, made);
    }
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (listed.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so a strip whose own code is still running is not
        // destroyed under it.
        if (it.value())
            it.value()->deleteLater();
        it = actions_.erase(it);
    }
    list_.relayout();
}

void TalkCallActionsHost::place()
{
    // Reading a row's place may lay the list out again, which asks here.
    if (placing_)
        return;
    placing_ = true;
    QSet<QString> shown;
    if (list_.isVisible()) {
        const TalkMessageListModel& rows = list_.rows();
        for (const auto& [row, rowRect] : list_.rowsOnScreen()) {
            const std::optional<QString> call = talk_call_actions_host::callOf(rows.entry(row));
            TalkRecordingActions* made = call ? actions_.value(*call).data() : nullptr;
            if (!made)
                continue;
            const TalkMessageRowLayout layout(rows.entry(row), rowRect.width());
            if (!layout.bubble() || layout.bubble()->callActions().isEmpty())
                continue;
            for (const TalkMessageRowLayout::Piece& piece : layout.pieces()) {
                if (piece.part != TalkMessageRowLayout::Part::bubble)
                    continue;
                // The room is relative to the bubble and the bubble to the row. With the row at
                // (0, 300), the bubble at (12, 8) and the room at (10, 40), the strip lands at
                // (22, 348).
                made->setGeometry(layout.bubble()->callActions().translated(rowRect.topLeft() + piece.rect.topLeft()));
                made->show();
                shown.insert(*call);
                break;
            }
        }
    }
    // With the list hidden nothing was shown above, so this hides every strip.
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if (it.value() && !shown.contains(it.key()))
            it.value()->hide();
    }
    placing_ = false;
}

bool TalkCallActionsHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && !placing_)
        list_.relayout();
    return QObject::eventFilter(watched, event);
}
