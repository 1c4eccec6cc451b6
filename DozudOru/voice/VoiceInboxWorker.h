#pragma once

#include "DozudOru/voice/VoiceProcessing.h"
#include "DozudOru/voice/VoiceReview.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>

class AppData;

// The voice inbox's worker: it queues dictated text, parses the waiting
// entries one at a time in queue order, writes each outcome into the queue,
// and saves reviewed drafts as tasks.
class VoiceInboxWorker : public QObject {
    Q_OBJECT
public:
    // `isActive`: the window is in front; `isBusy`: a sheet of the voice
    // button shows, so a review must not open by itself.
    VoiceInboxWorker(AppData& data, VoiceProcessing::Services services, std::function<bool()> isActive,
                     std::function<bool()> isBusy, QObject* parent = nullptr);

    bool processing() const { return processing_; }

    // In a list each comma starts a new line.
    static QString listText(const QString& text);
    // Queues a capture (blank text is dropped) and starts the worker.
    void enqueue(VoiceInboxEntry entry);
    QCoro::Task<> processInbox();
    // What parsing a review's text again leaves of the review.
    struct Reparsed {
        enum class Kind {
            // Answered another way (a notice, or held for later): the review stays.
            unchanged,
            // The assistant took the request over: the review closes.
            closed,
            // New drafts: `review` replaces the one shown.
            replaced,
        };
        Kind kind = Kind::unchanged;
        std::optional<VoiceReview> review;
    };
    // Parses the review's text again, once the worker is free, and writes
    // the new drafts into its entry, which stays ready; a review without an
    // entry is parsed without joining the queue.
    QCoro::Task<Reparsed> reparse(VoiceReview review);
    // Removes the entries with this id.
    void remove(const std::optional<QUuid>& id);
    // Stores the kept drafts as tasks made by voice, on the island a draft
    // names or else on `spaceId`; a step over the limits stores none. The
    // saved drafts leave the entry, which goes when none remain. Answers the
    // ids saved.
    QSet<QUuid> save(const VoiceReview& review, const QList<VoiceReview::Draft>& drafts, const QString& spaceId);
    // The notice of a save: how many tasks went to which islands, the
    // parse's explanation or moderation outcome, and a row per saved task.
    static VoiceProcessing::Notice savedNotice(const VoiceReview& review,
                                               const QList<VoiceProcessing::Notice::Saved>& saved);

    // The entry handed to processing last, for "Parse again" once the entry
    // itself is gone.
    const std::optional<VoiceInboxEntry>& lastEntry() const { return lastEntry_; }

Q_SIGNALS:
    void readyForReview(QUuid entryId);
    void notice(const VoiceProcessing::Notice& notice, std::optional<QUuid> retryId);
    void assistantTakesOver(const QString& chatId);
    // A new assistant chat is to take this text.
    void assistantAsked(const QString& text);

private:
    QCoro::Task<> processEntry(VoiceInboxEntry entry);
    QCoro::Task<> markReady(QUuid id, VoiceProcessing::Outcome outcome);
    std::optional<VoiceInboxEntry> entry(QUuid id) const;
    // Writes a parse again into the queue and says what the review becomes.
    Reparsed reparsedWith(const VoiceReview& review, const VoiceInboxEntry& taken,
                          const VoiceProcessing::Outcome& outcome, bool queued);
    // The stored islands; none when the store cannot be read.
    QList<Space> spaces() const;
    static SyncMutations::NewItem record(const VoiceReview::Draft& draft, const QString& spaceId,
                                         const QList<Space>& spaces);
    void replace(const VoiceInboxEntry& changed);

    AppData& data_;
    VoiceProcessing processor_;
    std::function<bool()> isActive_;
    std::function<bool()> isBusy_;
    bool processing_ = false;
    std::optional<VoiceInboxEntry> lastEntry_;
};
