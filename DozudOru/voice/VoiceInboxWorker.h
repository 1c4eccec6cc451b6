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
    // Sends an entry back to parsing; ends once it is parsed (ready,
    // failed or gone).
    QCoro::Task<> reparse(std::optional<QUuid> id);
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
    bool isParsing(QUuid id) const;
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
