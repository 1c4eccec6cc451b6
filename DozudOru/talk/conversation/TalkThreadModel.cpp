/*
 * Holds the state of one conversation and keeps it in step with the service, the local copy and
 * the scroll position. A reload shows the kept copy first, then fetches the thread and its newest
 * page, and apply() merges them and wakes the helpers for sends, read marks and calls. The rows
 * have two sources: the run that ends at the latest message, and a separate history window opened
 * around an old unread message. Requests run as keyed tasks, and after an await the code checks
 * the guard or a guarded pointer before it writes. Changes go out as signals, and scrolling is
 * asked for, not done here.
 */
#include "DozudOru/talk/conversation/TalkThreadModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/TalkPresence.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "DozudOru/talk/conversation/TalkDraftStore.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkReadMarks.h"
#include "DozudOru/talk/conversation/TalkStoredDrafts.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/media/TalkPendingSend.h"
#include "DozudOru/talk/media/TalkUploads.h"
#include "store/LocalStore.h"
#include "api/client/APIError.h"
#include "api/schema/Schemas/TalkMessagePage.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"
#include "platform/async/SharedOutcome.h"
#include "platform/clock/Clock.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaMethod>

#include <array>
#include <utility>

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessagePage;

namespace talk_thread_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.talk.thread")

const QString loadKey = QStringLiteral("load");
const QString positionKey = QStringLiteral("position");
const QString jumpKey = QStringLiteral("jump");
const QString noticeKey = QStringLiteral("notice");
const QString gapKey = QStringLiteral("gap");
// The chat AI's state is asked at most this often.
constexpr qint64 aiRefreshSeconds = 30;
// A jump to a quoted message looks this many pages back at most.
constexpr int jumpPages = 20;
constexpr std::chrono::milliseconds highlightTime{3000};
// The waits before each attempt of the opening scroll: at once, then 60 and
// a further 200 milliseconds later.
constexpr std::array<std::chrono::milliseconds, 3> positionWaits{std::chrono::milliseconds(0),
                                                                 std::chrono::milliseconds(60),
                                                                 std::chrono::milliseconds(200)};
constexpr std::chrono::milliseconds noticeTime{8000};

// These answers mean the conversation is closed to this account, and reload() then drops it with
// its local copies. Other errors, such as a 500, leave on screen what was there.
bool isRefusal(int status)
{
    return status == 401 || status == 403 || status == 404;
}

}  // namespace talk_thread_model

// Ids for scrollRequested that stand for places in the list, the unread marker and its end, where
// other requests carry a message id.
const QString TalkThreadModel::unreadEntry = QStringLiteral("talk-unread");
const QString TalkThreadModel::endEntry = QStringLiteral("talk-feed-end");

TalkThreadModel::TalkThreadModel(AppData& data, QString threadId, QObject* parent)
    : QObject(parent),
      data_(&data),
      threadId_(std::move(threadId)),
      tasks_(new KeyedTasks(this)),
      outbox_(new TalkOutbox(*this)),
      reads_(new TalkReadMarks(*this)),
      actions_(new TalkThreadActions(*this)),
      notes_(new TalkNoteSender(*this)),
      media_(new TalkThreadMedia(*this, this)),
      recordings_(new TalkRecordingsModel([data = QPointer<AppData>(&data)] { return data->client(); }, data.clock(),
                                          threadId_, std::nullopt, this)),
      storedDrafts_(std::make_unique<TalkStoredDrafts>(data.store())),
      drafts_(storedDrafts_.get()),
      aiRefreshed_(QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
{
    // A revision that comes before start() is ignored, since start() does the first load itself.
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::talk && started_) {
            reload();
            recordings_->load();
        }
    });
    connect(&data, &AppData::changed, reads_, &TalkReadMarks::flushIfNeeded);
    connect(outbox_, &TalkOutbox::changed, this, &TalkThreadModel::listChanged);
    connect(notes_, &TalkNoteSender::changed, this, &TalkThreadModel::listChanged);
    setUploads(TalkUploads::shared());
}

TalkThreadModel::~TalkThreadModel() = default;

QString TalkThreadModel::me() const
{
    return data_ ? data_->userId() : QString();
}

// Used after an await: an answer asked for under one account must not be written once another has
// signed in.
bool TalkThreadModel::sameAccount(const QString& askedFor) const
{
    return data_ && data_->userId() == askedFor;
}

// Needs data_ to be alive; unlike me() it has no fallback.
ZazorClient TalkThreadModel::client() const
{
    return data_->client();
}

// ---- Lifecycle

void TalkThreadModel::start()
{
    // Restoring the draft and marking the thread as open happen on each start, the loading on the
    // first one only.
    restoreDraft();
    TalkPresence::setOpenThreadId(threadId_);
    if (started_)
        return;
    started_ = true;
    reload();
    recordings_->load();
}

void TalkThreadModel::finish()
{
    // started_ stays set, so revisions go on reloading the conversation after this and a later
    // start() does not load again.
    saveDraft();
    TalkPresence::leave(threadId_);
}

void TalkThreadModel::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (!active)
        saveDraft();
    reads_->refreshVisible();
    reads_->flushIfNeeded();
}

// ---- Loading

void TalkThreadModel::reload()
{
    tasks_->start(talk_thread_model::loadKey, [this](TaskGuard guard) -> QCoro::Task<> {
        QPointer<AppData> data = data_;
        if (!data)
            co_return;
        // Runs ahead of the first request, so the kept copy is on screen while the service is
        // still being asked.
        restoreOnce();
        const QString account = data->userId();
        const QString threadId = threadId_;
        const ZazorClient client = data->client();
        try {
            const TalkConfig config = co_await client.talkConfig();
            if (!guard || !data)
                co_return;
            config_ = config;
        } catch (const std::exception&) {
            // The earlier configuration stays.
        }
        if (!guard || !data)
            co_return;
        // With the last state taken at 12:00:00, a load at 12:00:30 does not ask and one at
        // 12:00:31 does.
        if (aiRefreshed_.secsTo(data->clock().now()) > talk_thread_model::aiRefreshSeconds) {
            co_await reloadAi();
            if (!guard || !data)
                co_return;
        }
        try {
            // The thread and its page are both awaited before anything is applied, so a failure of
            // the second request does not leave a new header over old rows.
            const TalkThread thread = co_await client.talkThread(threadId);
            const TalkMessagePage page =
                co_await client.talkMessages(threadId, std::nullopt, std::nullopt, pageSize, std::nullopt);
            if (!guard || !sameAccount(account))
                co_return;
            apply(thread, page);
        } catch (const ZazorClient::APIError& error) {
            // The account is compared here as well: a refusal meant for the earlier account must
            // not wipe the copies of the one signed in now.
            if (guard && sameAccount(account) && talk_thread_model::isRefusal(error.status))
                loseThread();
        } catch (const std::exception& error) {
            qCDebug(talk_thread_model::log) << "conversation not loaded:" << error.what();
        }
        // Sent after a failure too, because the configuration fetched above may have changed.
        if (guard)
            Q_EMIT changed();
    });
}

QCoro::Task<> TalkThreadModel::reloadAi()
{
    const QPointer<TalkThreadModel> self(this);
    if (!data_)
        co_return;
    const ZazorClient client = data_->client();
    std::optional<TalkAiState> ai;
    try {
        ai = co_await client.talkAi(threadId_);
    } catch (const std::exception&) {
    }
    if (!self || !data_)
        co_return;
    // A failed request leaves ai empty and so clears the earlier state. Its time is recorded as
    // well, so the next load does not ask again at once.
    ai_ = ai;
    aiRefreshed_ = data_->clock().now();
    Q_EMIT changed();
}

void TalkThreadModel::refreshAiOnNextLoad()
{
    // Makes the state look older than the limit. It starts no load itself; the next reload() asks.
    aiRefreshed_ = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

QCoro::Task<> TalkThreadModel::load()
{
    SharedOutcome<bool> ended;
    // Connected before reload(), so a load that ends quickly is not missed.
    connect(tasks_, &KeyedTasks::finished, this, [ended](const QString& key) mutable {
        if (key == talk_thread_model::loadKey)
            ended.resolve(true);
    });
    reload();
    // A load that is already over when reload() returns sends no further signal, so the outcome is
    // resolved by hand; otherwise the await below would not end.
    if (!tasks_->isRunning(talk_thread_model::loadKey))
        ended.resolve(true);
    co_await ended;
}

void TalkThreadModel::restoreOnce()
{
    if (restored_)
        return;
    // Set before the work, so that whatever the signals below set off cannot start a second
    // restore.
    restored_ = true;
    outbox_->restore();
    notes_->restore();
    uploads_->restore(*data_, threadId_, TalkThreadRules::fileLimitMb(config_));
    reads_->restore();
    std::optional<TalkCache::History> history = TalkCache::history(data_->store(), threadId_, pageSize);
    // A copy that is missing or too old is not shown, and the branch below deletes what is stored.
    if (history && TalkCache::isFresh(history->savedAt, data_->clock().now())) {
        thread_ = std::move(history->thread);
        messages_ = std::move(history->messages);
        // The next apply() reads this to tell the merge that the rows on hand came from the kept
        // copy.
        showingCache_ = true;
        Q_EMIT changed();
        Q_EMIT listChanged();
        // The kept history is positioned as a fetched one is, so that a
        // conversation opened without network still opens at its first
        // unread message and marks what the reader sees.
        positionOnce();
    } else {
        try {
            data_->store().deleteTalkHistory(threadId_);
        } catch (const std::exception& error) {
            qCDebug(talk_thread_model::log) << "stale conversation copy not deleted:" << error.what();
        }
    }
}

// Takes in a fetched thread with its newest page. The rows are merged first, because the gap check
// works on the merged list; the pending sends that the page already contains go next, and only
// then is the list announced, so a delivered message does not show beside its pending copy.
void TalkThreadModel::apply(const TalkThread& thread, const TalkMessagePage& page)
{
    thread_ = thread;
    missing_ = false;
    // Reads the flag and clears it in one step: from here on the rows count as fetched.
    const bool wasCache = std::exchange(showingCache_, false);
    const TalkThreadRules::Merged merged = TalkThreadRules::mergePage(messages_, page.items, wasCache);
    messages_ = merged.messages;
    // The page's hasMore speaks of what lies before the page. When older rows were kept in front
    // of it, the list starts further back and the earlier value still holds.
    if (!merged.olderKept)
        hasMore_ = page.hasMore;
    if (const std::optional<TalkThreadRules::Gap> gap = TalkThreadRules::gapBelowPage(messages_, page.items, page.hasMore))
        fillGap(*gap);
    outbox_->dropDelivered(page.items, me());
    uploads_->dropDelivered(threadId_, me(), page.items);
    // Keeps the newest pageSize items: if pageSize were 50, a page of 60 would be cut from index
    // 10 and a page of 30 kept from index 0. The page is saved and not the merged list, which may
    // still have a hole.
    TalkCache::History history{data_->clock().now(), thread, page.items.mid(std::max<qsizetype>(0, page.items.size() - pageSize))};
    TalkCache::saveHistory(data_->store(), threadId_, history);
    if (thread.call)
        TalkCalls::shared().handleCallUpdate(*thread.call);
    Q_EMIT listChanged();
    positionOnce();
    reads_->refreshVisible();
}

void TalkThreadModel::positionOnce()
{
    // The flag is set when a run completes, so until then each new page starts the positioning
    // again.
    if (!initialPositioned_)
        tasks_->start(talk_thread_model::positionKey, [this](TaskGuard guard) { return positionInitially(guard); });
}

// More new messages came than a page holds: the ones between the kept
// history and the newest page are read page by page. A hole that cannot be
// closed takes the rows below it away, so nothing is shown as contiguous
// that is not; they are read again as older pages.
void TalkThreadModel::fillGap(TalkThreadRules::Gap gap)
{
    tasks_->start(talk_thread_model::gapKey, [this, gap](TaskGuard guard) -> QCoro::Task<> {
        TalkThreadRules::Gap open = gap;
        for (int pass = 0; pass < talk_thread_model::jumpPages && data_; ++pass) {
            std::optional<TalkMessagePage> page;
            try {
                const ZazorClient client = data_->client();
                page = co_await client.talkMessages(threadId_, std::nullopt, open.after, pageSize, std::nullopt);
            } catch (const std::exception& error) {
                qCDebug(talk_thread_model::log) << "missing messages not read:" << error.what();
            }
            if (!guard)
                co_return;
            if (!page)
                break;
            // Each page goes into the list as soon as it is read, so what was closed so far shows
            // even while later requests are running.
            messages_ = TalkThreadRules::filledGap(messages_, page->items, open);
            Q_EMIT listChanged();
            // The hole is closed once the seq after the page's last row reaches the newest page.
            // With that page starting at 101, a page ending at 90 leads to another request after
            // 90, and one ending at 100 ends the work. An empty page or one with nothing after it
            // ends it too.
            if (page->items.isEmpty() || !page->hasMore || page->items.last().seq + 1 >= open.before)
                co_return;
            open.after = page->items.last().seq;
        }
        if (!guard)
            co_return;
        // Reached after a failed request or when the passes are used up. If the filling got as far
        // as 90, the rows up to 90 go, including those just read, and the list starts above the
        // hole. With hasMore_ set, loadEarlier() can fetch them again.
        messages_.removeIf([&](const TalkMessage& message) { return message.seq <= open.after; });
        hasMore_ = true;
        Q_EMIT listChanged();
    });
}

// Forgets the conversation on the device as well as on the screen: pending messages, notes,
// uploads, the kept history and the read marks, so nothing of it is sent or shown after the
// refusal.
void TalkThreadModel::loseThread()
{
    missing_ = true;
    thread_.reset();
    messages_.clear();
    historyWindow_.reset();
    outbox_->clear();
    notes_->forgetAll();
    uploads_->removeThread(threadId_, me());
    TalkCache::forgetThread(data_->store(), threadId_);
    reads_->forget();
    Q_EMIT listChanged();
}

// Puts one older page before messages_. The result is true only when rows were added, which is
// what a jump relies on to know whether to look again; false covers a failure, an empty page and a
// request that is already running.
QCoro::Task<bool> TalkThreadModel::loadEarlier()
{
    if (loadingHistory_ || messages_.isEmpty() || !data_)
        co_return false;
    QPointer<TalkThreadModel> self = this;
    loadingHistory_ = true;
    Q_EMIT listChanged();
    const qint64 before = messages_.first().seq;
    TalkMessagePage page;
    try {
        const ZazorClient client = data_->client();
        page = co_await client.talkMessages(threadId_, before, std::nullopt, pageSize, std::nullopt);
    } catch (const std::exception&) {
        if (self) {
            loadingHistory_ = false;
            Q_EMIT listChanged();
        }
        co_return false;
    }
    if (!self)
        co_return false;
    // The list may have changed during the await, so the page is cut against its present first row
    // and not the one asked with. This keeps a row from being added twice.
    const QList<TalkMessage> older =
        TalkThreadRules::olderThan(page.items, messages_.isEmpty() ? before : messages_.first().seq);
    messages_ = older + messages_;
    // A page that adds nothing also ends the history, whatever it says itself; otherwise the same
    // request could be repeated without end.
    hasMore_ = page.hasMore && !older.isEmpty();
    loadingHistory_ = false;
    // While a history window is open the rows on screen are not messages_, so there is no
    // prepending to announce.
    if (!older.isEmpty() && !historyWindow_)
        Q_EMIT olderPrepended(int(older.size()));
    Q_EMIT listChanged();
    co_return !older.isEmpty();
}

void TalkThreadModel::requestEarlier()
{
    // Whoever asks for older rows is reading upwards; a new message must not pull the list back to
    // its end.
    followsLatest_ = false;
    tasks_->start(QStringLiteral("earlier"), [this](TaskGuard) -> QCoro::Task<> { co_await loadEarlier(); });
}

QCoro::Task<> TalkThreadModel::loadNewer(qint64 after)
{
    if (loadingNewer_ || !data_)
        co_return;
    QPointer<TalkThreadModel> self = this;
    loadingNewer_ = true;
    Q_EMIT listChanged();
    std::optional<TalkMessagePage> page;
    try {
        const ZazorClient client = data_->client();
        page = co_await client.talkMessages(threadId_, std::nullopt, after, pageSize, std::nullopt);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // The window can be dropped, replaced or extended during the await. The page fits only if the
    // window still ends at the seq it was asked after; otherwise it is thrown away. A failed
    // request leaves hasNewer_ as it was, so it can be asked again.
    if (page && historyWindow_ && !historyWindow_->isEmpty() && historyWindow_->last().seq == after) {
        historyWindow_->append(page->items);
        hasNewer_ = page->hasMore;
    }
    loadingNewer_ = false;
    Q_EMIT listChanged();
}

void TalkThreadModel::requestNewer()
{
    // Without a window the list already runs up to the latest message.
    if (!historyWindow_ || historyWindow_->isEmpty())
        return;
    const qint64 after = historyWindow_->last().seq;
    tasks_->start(QStringLiteral("newer"), [this, after](TaskGuard) { return loadNewer(after); });
}

// Opens the list at the first unread message, or at its end when there is none or it cannot be
// shown. It can run twice, for the kept copy and for the fetched thread, and each await is
// followed by a check whether a newer run has taken over.
QCoro::Task<> TalkThreadModel::positionInitially(TaskGuard guard)
{
    if (initialPositioned_ || !thread_)
        co_return;
    QPointer<TalkThreadModel> self = this;
    if (const std::optional<qint64> unread = thread_->firstUnreadSeq) {
        followsLatest_ = false;
        if (!messages_.isEmpty() && *unread < messages_.first().seq) {
            try {
                const ZazorClient client = data_->client();
                // The service returns what comes after the given seq, hence one less: for a first
                // unread message 12 with rows loaded from 51 on, it is asked after 11 and the page
                // starts at 12.
                const TalkMessagePage page =
                    co_await client.talkMessages(threadId_, std::nullopt, *unread - 1, pageSize, std::nullopt);
                // A newer run (the fetched thread after the kept one) takes
                // over; this one leaves the list as it is.
                if (!self || !guard)
                    co_return;
                if (!page.items.isEmpty()) {
                    // Kept apart from messages_, because rows may be missing between this page and
                    // the loaded ones.
                    historyWindow_ = page.items;
                    hasNewer_ = page.hasMore;
                }
            } catch (const std::exception&) {
                // Positioning goes on with what is loaded.
            }
            if (!self || !guard)
                co_return;
        }
        const QList<TalkMessage>& rows = displayed();
        // Only the exact seq counts. If that row is not loaded, the list follows the latest
        // message as if nothing were unread.
        const bool found = std::any_of(rows.cbegin(), rows.cend(), [&](const TalkMessage& m) { return m.seq == *unread; });
        if (found) {
            // The marker is announced before the scroll, so the list has the entry by the time it
            // is asked to go there.
            unreadMarker_ = *unread;
            Q_EMIT listChanged();
            co_await scrollWithRetries(unreadEntry, Anchor::top, guard);
        } else {
            followsLatest_ = true;
            Q_EMIT listChanged();
            co_await scrollWithRetries(endEntry, Anchor::bottom, guard);
        }
    } else if (!displayed().isEmpty()) {
        co_await scrollWithRetries(endEntry, Anchor::bottom, guard);
    }
    // A newer run (another page came meanwhile) positions from the start.
    if (!self || !guard)
        co_return;
    initialPositioned_ = true;
    reads_->refreshVisible();
    Q_EMIT changed();
}

// Rows that grow after the first layout (pictures, hosted rows) move the
// entry away again: the scroll is asked for again, after the first layout
// has settled, unless the user took the list meanwhile.
QCoro::Task<> TalkThreadModel::scrollWithRetries(QString entryId, Anchor anchor, TaskGuard guard)
{
    QPointer<TalkThreadModel> self = this;
    // Compared before each request: one user scroll after this point ends the remaining attempts.
    const quint64 scrolls = userScrolls_;
    for (const std::chrono::milliseconds wait : talk_thread_model::positionWaits) {
        if (wait.count() > 0) {
            if (!data_)
                co_return;
            try {
                co_await data_->clock().sleep(wait);
            } catch (const Clock::Stopped&) {
                co_return;
            }
        }
        if (!self || !guard || userScrolls_ != scrolls)
            co_return;
        Q_EMIT scrollRequested(entryId, anchor);
    }
}

void TalkThreadModel::userScrollStarted()
{
    // A counter and not a flag, so a scroll made before scrollWithRetries() began does not stop
    // it.
    ++userScrolls_;
}

// ---- The list

void TalkThreadModel::setMessages(QList<TalkMessage> messages)
{
    messages_ = std::move(messages);
    Q_EMIT listChanged();
}

void TalkThreadModel::setThread(const TalkThread& thread)
{
    thread_ = thread;
    Q_EMIT changed();
    Q_EMIT listChanged();
}

void TalkThreadModel::acceptMessage(const TalkMessage& message)
{
    // Takes in a message that has just been delivered, then drops any jump or history window, so
    // the sender sees it at the end of the list.
    messages_ = TalkThreadRules::accepted(messages_, message);
    highlightedReply_.reset();
    resetToLatest();
}

void TalkThreadModel::resetToLatest()
{
    followsLatest_ = true;
    // The window and the jump are cleared before followLatestEnd(), which does nothing while
    // either is set.
    historyWindow_.reset();
    hasNewer_ = false;
    replyJump_.reset();
    tasks_->cancel(talk_thread_model::jumpKey);
    Q_EMIT listChanged();
    followLatestEnd();
}

void TalkThreadModel::setUploads(TalkUploads& uploads)
{
    // Cuts the connections to this model alone; other listeners of the earlier uploads keep
    // theirs.
    if (uploads_)
        uploads_->disconnect(this);
    uploads_ = &uploads;
    connect(uploads_, &TalkUploads::sendsChanged, this, &TalkThreadModel::listChanged);
    connect(uploads_, &TalkUploads::deliveredChanged, this, &TalkThreadModel::takeDelivery);
    Q_EMIT listChanged();
}

QList<std::shared_ptr<TalkPendingSend>> TalkThreadModel::pendingUploads() const
{
    return uploads_->sends(threadId_, me());
}

void TalkThreadModel::takeDelivery()
{
    const std::optional<TalkUploads::Delivery>& delivered = uploads_->delivered();
    // The uploads may be shared by several conversations, so a delivery for another thread is left
    // alone.
    if (delivered && delivered->threadId == threadId_)
        acceptMessage(delivered->message);
}

void TalkThreadModel::sendAttachments(const QList<std::shared_ptr<TalkDraftItem>>& items,
                                      const std::optional<QString>& text, const std::optional<QString>& replyTo)
{
    if (!data_)
        return;
    auto send = std::make_shared<TalkPendingSend>(threadId_, me(), text, replyTo,
                                                  TalkThreadRules::fileLimitMb(config_), items, client(), data_);
    setFailed(std::nullopt);
    setNotice(std::nullopt);
    uploads_->enqueue(send);
    // An open history window stays open here, and followLatestEnd() then does not scroll;
    // acceptMessage() closes it once the send is delivered.
    followsLatest_ = true;
    Q_EMIT listChanged();
    followLatestEnd();
}

void TalkThreadModel::followLatestEnd()
{
    if (followsLatest_ && !historyWindow_ && !replyJump_)
        Q_EMIT scrollRequested(endEntry, Anchor::bottom);
}

void TalkThreadModel::setAiSending(bool sending)
{
    if (aiSending_ == sending)
        return;
    aiSending_ = sending;
    Q_EMIT listChanged();
    // The thinking row comes into view only for a list that follows the
    // latest message; one read further up stays where it is.
    if (sending)
        followLatestEnd();
}

void TalkThreadModel::jumpToLatest()
{
    // Jumping past unread rows counts as reading them: with readThrough at 100 and the last row at
    // 120, everything through 120 is marked. Nothing is marked when the thread has no unread
    // messages.
    if (!messages_.isEmpty() && thread_ && reads_->readThrough() < messages_.last().seq && thread_->unread > 0)
        reads_->markThrough(messages_.last().seq);
    resetToLatest();
}

void TalkThreadModel::userScrolled(bool nearBottom)
{
    if (followsLatest_ == nearBottom)
        return;
    followsLatest_ = nearBottom;
    Q_EMIT changed();
}

void TalkThreadModel::visibleRowsChanged(const QStringList& ids)
{
    // Compared as sets, so the same rows reported in another order send no signal.
    QSet<QString> visible(ids.cbegin(), ids.cend());
    if (visible != visibleMedia_) {
        visibleMedia_ = std::move(visible);
        Q_EMIT visibleMediaChanged();
    }
    // The pin shown depends on the topmost visible message, which matters from two pins on. During
    // a jump this is skipped, since the scrolling of the jump itself would clear the next pin that
    // tapPin() has just chosen.
    if (!replyJump_ && pins().size() >= 2) {
        visibleSequence_.reset();
        for (const TalkMessage& message : displayed()) {
            if (visibleMedia_.contains(message.id)) {
                visibleSequence_ = message.seq;
                break;
            }
        }
        nextPinId_.reset();
        Q_EMIT changed();
    }
    reads_->refreshVisible();
}

// Counts the unread messages of others below the last visible row; with no message row visible the
// answer is 0.
qint64 TalkThreadModel::unreadBelow() const
{
    const QList<TalkMessage>& rows = displayed();
    int last = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (visibleMedia_.contains(rows[i].id))
            last = i;
    }
    if (last < 0)
        return 0;
    const QString user = me();
    const qint64 seq = rows[last].seq;
    qint64 count = 0;
    for (const TalkMessage& message : rows) {
        if (message.authorId == user || reads_->isRead(message.seq))
            continue;
        // With newer rows still unloaded, those below cannot be counted. The unread rows down to
        // the last visible one are counted instead and taken off the thread's total: 40 unread
        // with 3 of them at or above that row gives 37. With everything loaded, the rows below it
        // are counted directly, leaving out those already seen.
        if (hasNewer_ ? message.seq <= seq : (message.seq > seq && !reads_->seen().contains(message.seq)))
            ++count;
    }
    if (hasNewer_)
        return std::max<qint64>(0, (thread_ ? thread_->unread : 0) - count);
    return count;
}

void TalkThreadModel::toggleTranscript(const QString& messageId)
{
    // The set holds the folded ones. Removing an absent id returns false, so the one call both
    // unfolds and tells when to fold.
    if (!foldedTranscripts_.remove(messageId))
        foldedTranscripts_.insert(messageId);
    Q_EMIT listChanged();
}

// ---- Pins and jumps

void TalkThreadModel::tapPin()
{
    const QList<TalkThreadRules::Pin> all = pins();
    const int index = shownPin();
    if (index < 0)
        return;
    openReply(all[index].id);
    // Wraps around: with three pins and the one at index 2 shown, (2 + 1) % 3 leads back to index
    // 0.
    nextPinId_ = all[(index + 1) % all.size()].id;
    Q_EMIT changed();
}

void TalkThreadModel::openReply(const QString& messageId)
{
    // The fresh id sets two jumps to the same message apart, so the end of an earlier one does not
    // clear the later one.
    replyJump_ = ReplyJump{messageId, QUuid::createUuid()};
    startReplyJump();
}

bool TalkThreadModel::displays(const QString& messageId) const
{
    const QList<TalkMessage>& rows = displayed();
    return std::any_of(rows.cbegin(), rows.cend(), [&](const TalkMessage& m) { return m.id == messageId; });
}

void TalkThreadModel::startReplyJump()
{
    const ReplyJump jump = *replyJump_;
    tasks_->start(talk_thread_model::jumpKey, [this, jump](TaskGuard guard) { return performReplyJump(jump, guard); });
}

// Pages back until the message is displayed, then scrolls to it and highlights it for a while. It
// gives up without a failure text when the history ends, a page adds nothing or the passes are
// used up.
QCoro::Task<> TalkThreadModel::performReplyJump(ReplyJump jump, TaskGuard guard)
{
    followsLatest_ = false;
    highlightedReply_.reset();
    // loadEarlier() extends messages_ and not the window, so a window without the target has to go
    // or the search could not succeed.
    if (historyWindow_ && !displays(jump.messageId)) {
        historyWindow_.reset();
        hasNewer_ = false;
    }
    Q_EMIT listChanged();
    bool found = false;
    for (int pass = 0; pass < talk_thread_model::jumpPages; ++pass) {
        if (displays(jump.messageId)) {
            found = true;
            break;
        }
        if (!hasMore_)
            break;
        const bool added = co_await loadEarlier();
        // Checked right after the await: a newer jump or a reset may have taken over while the
        // page was loading.
        if (!guard || !added)
            break;
    }
    if (found && guard) {
        Q_EMIT scrollRequested(jump.messageId, Anchor::center);
        highlightedReply_ = jump.messageId;
        Q_EMIT listChanged();
        try {
            co_await data_->clock().sleep(talk_thread_model::highlightTime);
        } catch (const Clock::Stopped&) {
            co_return;
        }
        if (guard) {
            highlightedReply_.reset();
            Q_EMIT listChanged();
        }
    }
    // The jump stays set while the highlight lasts, which holds back both scrolling to the end and
    // the choice of the pin. A target that was not found clears it at once.
    if (guard && replyJump_ == jump) {
        replyJump_.reset();
        Q_EMIT changed();
    }
}

// ---- Header

bool TalkThreadModel::showsCallButton() const
{
    // Hidden until the configuration has been fetched, and during a running call, which joinCall()
    // serves instead.
    return thread_ && thread_->canCall && config_ && config_->calls && !activeCall();
}

bool TalkThreadModel::handlesCalls() const
{
    // Asks Qt whether anything is connected to the signal, so the answer follows the connections
    // as they are now.
    return isSignalConnected(QMetaMethod::fromSignal(&TalkThreadModel::callRequested));
}

void TalkThreadModel::toggleMute()
{
    if (!thread_ || !data_)
        return;
    const QString id = thread_->id;
    // The wanted state is fixed now and sent as such, so it does not depend on what the service
    // holds when the request arrives.
    const bool muted = !thread_->muted;
    const ZazorClient client = data_->client();
    QPointer<TalkThreadModel> self = this;
    tasks_->start(QStringLiteral("mute"), [self, client, id, muted](TaskGuard) -> QCoro::Task<> {
        try {
            co_await client.muteTalkThread(id, muted);
        } catch (const std::exception&) {
            // Shown as the service holds it after the reload.
        }
        // Nothing is changed locally; the reload brings the new state and also runs after a
        // failure.
        if (self)
            self->reload();
    });
}

void TalkThreadModel::toggleBlock()
{
    if (!thread_ || !thread_->peer || !data_ || thread_->kind != Components::Schemas::TalkThreadKind::direct)
        return;
    const QString peer = thread_->peer->id;
    // Being able to write is taken as not blocked: true sends a block, false an unblock.
    const bool block = thread_->canWrite;
    const ZazorClient client = data_->client();
    QPointer<TalkThreadModel> self = this;
    tasks_->start(QStringLiteral("block"), [self, client, peer, block](TaskGuard) -> QCoro::Task<> {
        try {
            if (block)
                co_await client.blockTalkUser(peer);
            else
                co_await client.unblockTalkUser(peer);
        } catch (const std::exception&) {
        }
        if (self)
            self->reload();
    });
}

void TalkThreadModel::startCall()
{
    // Starts without video and without an existing call; whoever is connected to the signal does
    // the rest.
    if (thread_)
        Q_EMIT callRequested(*thread_, false, std::nullopt);
}

void TalkThreadModel::joinCall()
{
    // Joins with the running call's own video setting.
    if (const auto call = activeCall(); call && thread_)
        Q_EMIT callRequested(*thread_, call->video, call);
}

// ---- The chat AI's private proposal

void TalkThreadModel::setAiProposal(const std::optional<AssistantResult>& proposal)
{
    // Every new proposal is shown afresh, even one equal to the last.
    aiProposal_ = proposal;
    Q_EMIT aiProposalChanged();
}

// ---- Failure line, notice and draft

void TalkThreadModel::setFailed(const std::optional<QString>& text)
{
    failed_ = text;
    Q_EMIT listChanged();
}

void TalkThreadModel::setNotice(const std::optional<QString>& text)
{
    notice_ = text;
    Q_EMIT changed();
    // Taking the notice away also ends its timer, which would otherwise run on with nothing to
    // clear.
    if (!text || !data_) {
        tasks_->cancel(talk_thread_model::noticeKey);
        return;
    }
    tasks_->start(talk_thread_model::noticeKey, [this](TaskGuard guard) -> QCoro::Task<> {
        try {
            co_await data_->clock().sleep(talk_thread_model::noticeTime);
        } catch (const Clock::Stopped&) {
            co_return;
        }
        // A notice set meanwhile runs its own timer under the same key; the guard keeps the older
        // one from clearing it early.
        if (!guard)
            co_return;
        notice_.reset();
        Q_EMIT changed();
    });
}

void TalkThreadModel::setDraft(const QString& text, const std::optional<TalkMessage>& replyTo)
{
    // Replies are compared by id, so new content of the same quoted message does not count as a
    // change and saves nothing.
    const bool replyChanged = (replyTo ? replyTo->id : QString()) != (replyTo_ ? replyTo_->id : QString());
    if (text == text_ && !replyChanged)
        return;
    text_ = text;
    replyTo_ = replyTo;
    saveDraft();
}

void TalkThreadModel::setEditing(const std::optional<TalkMessage>& message)
{
    editing_ = message;
}

bool TalkThreadModel::saveDraft()
{
    // While a message is being edited the draft is left as stored, and this is reported as
    // success.
    if (editing_)
        return true;
    // An empty composer whose stored draft has not been read yet must not overwrite that draft.
    if (!draftRestored_ && text_.isEmpty() && !replyTo_)
        return false;
    if (!drafts_)
        return true;
    try {
        drafts_->save(threadId_, {text_, replyTo_});
    } catch (const std::exception&) {
        setFailed(L10n::Talk::Info::failed());
        return false;
    }
    // What was just saved is the current draft, so a later restoreDraft() must not load over it.
    draftRestored_ = true;
    return true;
}

void TalkThreadModel::dropSentDraft(const TalkDraftStore::Draft& sent)
{
    if (!drafts_)
        return;
    try {
        // The draft as it was sent goes along, so the store can keep one that was changed since.
        drafts_->removeIfUnchanged(threadId_, sent);
    } catch (const std::exception&) {
        setFailed(L10n::Talk::Info::failed());
    }
}

std::optional<TalkDraftStore::Draft> TalkThreadModel::loadDraft() const
{
    return drafts_ ? drafts_->load(threadId_) : std::nullopt;
}

void TalkThreadModel::restoreDraft()
{
    if (draftRestored_ || !drafts_)
        return;
    try {
        if (const std::optional<TalkDraftStore::Draft> draft = drafts_->load(threadId_)) {
            text_ = draft->text;
            replyTo_ = draft->replyTo;
            Q_EMIT draftChanged();
        }
        // Set also when there was no draft. A failed read leaves it unset, and the next start()
        // tries again.
        draftRestored_ = true;
    } catch (const std::exception&) {
        setFailed(L10n::Talk::Info::failed());
    }
}

void TalkThreadModel::startReply(const TalkMessage& message)
{
    // Ends the editing first, because saveDraft() below writes nothing while a message is being
    // edited.
    editing_.reset();
    replyTo_ = message;
    if (message.ai && ai_ && ai_->enabled) {
        const QString name = L10n::Guide::name();
        // Lowered on both sides, so the case of a name already typed does not matter. A reply to
        // the chat AI gets the "@" name put in front only when the text contains none of the three
        // accepted forms: "why?" becomes "@", the name, a space and "why?".
        const QString lowered = text_.toLower();
        const bool addressed = lowered.contains(QLatin1Char('@') + name.toLower()) ||
                               lowered.contains(QStringLiteral("@vovuvado")) || lowered.contains(QStringLiteral("@пелори"));
        if (!addressed)
            text_ = QLatin1Char('@') + name + QLatin1Char(' ') + text_;
    }
    saveDraft();
    Q_EMIT draftChanged();
}
