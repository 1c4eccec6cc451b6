/*
 * Lays live widgets over the circles that video-note bubbles keep in the list. Each call to
 * place() walks the rows on screen, finds the circle of every row with a video note, makes or
 * reuses the widget for that message, then sweeps out the widgets no row claimed. The hash from
 * message id to widget is the only state carried between calls, so calling again with nothing
 * changed only sets the same values. Widgets belong to the list's viewport, which is why the hash
 * holds guarded pointers.
 */
#include "DozudOru/talk/conversation/TalkVideoNoteHost.h"

#include "DozudOru/calls/videonote/TalkVideoNote.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/talk/bubbles/TalkBubbleLayout.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/media/TalkFileCache.h"

#include <QtCore/QSet>

using Components::Schemas::TalkMessage;

namespace talk_video_note_host {

// Passing this test is what lets place() and make() read the entry's message and voice without
// checking them again.
bool isVideoNote(const TalkMessageListModel::Entry& entry)
{
    return entry.kind == TalkMessageListModel::Kind::message && entry.message && !entry.message->deletedAt &&
           entry.message->voice && entry.message->voice->video.value_or(false);
}

}  // namespace talk_video_note_host

TalkVideoNoteHost::TalkVideoNoteHost(TalkMessageListView& list, TalkThreadModel& model)
    : QObject(&list), list_(list), model_(&model)
{
    // The loops on screen stop and start again as the desktop's setting
    // turns, while the list stands still too.
    Motion::followChanges(this, [this] {
        for (const QPointer<TalkVideoNote>& note : std::as_const(notes_))
            if (note)
                note->setReduceMotion(Motion::reduceMotion());
    });
}

TalkVideoNote* TalkVideoNoteHost::note(const QString& messageId) const
{
    // Null for an unknown id and for a widget already destroyed alike.
    return notes_.value(messageId);
}

QRect TalkVideoNoteHost::circleOf(int row, const QRect& rowRect) const
{
    const TalkMessageRowLayout layout(list_.rows().entry(row), rowRect.width());
    if (!layout.bubble())
        return {};
    const QRect circle = layout.bubble()->rectOf(TalkBubbleLayout::Kind::voiceNote);
    for (const TalkMessageRowLayout::Piece& piece : layout.pieces()) {
        // Three offsets add up: the circle lies within the bubble, the bubble piece within the
        // row, the row within the viewport. A row at (0, 300) with its bubble at (12, 8) and the
        // circle at (4, 4) gives (16, 312).
        if (piece.part == TalkMessageRowLayout::Part::bubble && !circle.isNull())
            return circle.translated(rowRect.topLeft() + piece.rect.topLeft());
    }
    return {};
}

void TalkVideoNoteHost::place()
{
    // Reading a row's place may lay the list out again, which asks here.
    if (placing_)
        return;
    // Nothing may return between here and the reset at the end, or every later call would stop at
    // the check above.
    placing_ = true;
    QSet<QString> shown;
    // With the list hidden or the model gone, `shown` stays empty and the sweep below drops every
    // note.
    if (model_ && list_.isVisible()) {
        const TalkMessageListModel& rows = list_.rows();
        for (const auto& [row, rowRect] : list_.rowsOnScreen()) {
            const TalkMessageListModel::Entry& entry = rows.entry(row);
            if (!talk_video_note_host::isVideoNote(entry))
                continue;
            const QRect circle = circleOf(row, rowRect);
            if (circle.isEmpty())
                continue;
            const TalkMessage& message = *entry.message;
            TalkVideoNote* hosted = notes_.value(message.id);
            // Also true when the entry is there but its widget was destroyed; the insert then
            // replaces the dead pointer.
            if (!hosted) {
                hosted = make(message, entry.activeVideo);
                notes_.insert(message.id, hosted);
            }
            // A reused note is brought up to date too, since the message under the same id may now
            // carry another file.
            hosted->setFileId(message.voice->file.id);
            hosted->setShowActiveVideo(entry.activeVideo);
            hosted->setReduceMotion(Motion::reduceMotion());
            hosted->setGeometry(circle);
            hosted->show();
            shown.insert(message.id);
        }
    }
    // Erasing hands back the next iterator, so only the branch that keeps a note steps forward
    // itself.
    for (auto it = notes_.begin(); it != notes_.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        // Hiding ends its loop and deletes its working copy; its poster
        // stays on the device for the bubble and the next note.
        if (it.value()) {
            // Stored under the key make() reads, so a row scrolled back into view starts with its
            // picture.
            if (!it.value()->poster().isNull())
                TalkFileCache::store(it.value()->poster(), QStringLiteral("poster-") + it.value()->fileId());
            it.value()->hide();
            // Deletion waits for the event loop, so a note whose own event led here is not
            // destroyed while still running.
            it.value()->deleteLater();
        }
        it = notes_.erase(it);
    }
    placing_ = false;
}

TalkVideoNote* TalkVideoNoteHost::make(const TalkMessage& message, bool activeVideo)
{
    const QString fileId = message.voice->file.id;
    TalkThreadMedia& media = model_->media();
    const QPointer<TalkThreadModel> model = model_;
    // The note's own picture is read once, with nothing to end it early.
    const TalkVoicePlayback::Loader load = media.loader(message.id, fileId);
    // The play callback holds its own copy of the message and a guarded model pointer, as it can
    // run long after the row's entry has changed or the model has gone.
    auto* made = new TalkVideoNote({message.id, fileId, [load] { return load(nullptr); }}, media.playback(), activeVideo,
                                   [model, message] {
                                       if (model)
                                           model->media().playVoice(message);
                                   },
                                   TalkBubbleLayout::timeText(message.createdAt), list_.viewport());
    // A poster already on the device shows before the video is loaded.
    made->setPoster(TalkFileCache::image(QStringLiteral("poster-") + fileId).value_or(QImage()));
    return made;
}
