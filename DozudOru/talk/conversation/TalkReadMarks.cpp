/*
 * Turns visible messages into read marks and reports them. refreshVisible starts a delayed task
 * that moves the seqs into seen_ and pending_, stores them and starts a flush. seen_ keeps a seq
 * from being marked again, while pending_ and pendingThrough_ hold only what the service has not
 * yet taken. Marking and flushing run under separate task keys, so a new visible set does not
 * interrupt a report.
 */
#include "DozudOru/talk/conversation/TalkReadMarks.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/TalkCache.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "api/schema/Schemas/TalkReadResult.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>

using Components::Schemas::ReadTalkThreadBody;
using Components::Schemas::TalkMessage;

namespace talk_read_marks {

const QString markKey = QStringLiteral("mark");
const QString flushKey = QStringLiteral("flush");

}  // namespace talk_read_marks

TalkReadMarks::TalkReadMarks(TalkThreadModel& model) : QObject(&model), model_(model), tasks_(new KeyedTasks(this)) {}

bool TalkReadMarks::isRead(qint64 seq) const
{
    return TalkThreadRules::isRead(model_.thread(), readThrough_, seq);
}

void TalkReadMarks::restore()
{
    AppData* data = model_.data();
    if (!data)
        return;
    pending_ = TalkCache::reads(data->store(), model_.threadId());
    // Restored marks count as seen, so these messages are not marked a second time when they come
    // into view.
    seen_ = pending_;
    pendingThrough_ = TalkCache::readThrough(data->store(), model_.threadId()).value_or(0);
    readThrough_ = pendingThrough_;
    flushIfNeeded();
}

void TalkReadMarks::forget()
{
    tasks_->cancelAll();
    pending_.clear();
    pendingThrough_ = 0;
    readThrough_ = 0;
    marking_.clear();
    Q_EMIT changed();
}

QList<qint64> TalkReadMarks::visibleUnread() const
{
    QList<qint64> out;
    if (!model_.initialPositioned() || !model_.active())
        return out;
    for (const TalkMessage& message : model_.displayed()) {
        if (model_.visibleMedia().contains(message.id) && !seen_.contains(message.seq) && !isRead(message.seq))
            out.append(message.seq);
    }
    return out;
}

void TalkReadMarks::refreshVisible()
{
    const QList<qint64> seqs = visibleUnread();
    // An unchanged set leaves the running delay alone; otherwise frequent refreshes could keep it
    // from ever ending. Going from 4, 5 to 4, 5, 6 starts it anew for all three.
    if (seqs == marking_)
        return;
    marking_ = seqs;
    if (seqs.isEmpty()) {
        tasks_->cancel(talk_read_marks::markKey);
        return;
    }
    tasks_->start(talk_read_marks::markKey, [this, seqs](TaskGuard guard) { return markAfterDelay(seqs, guard); });
}

QCoro::Task<> TalkReadMarks::markAfterDelay(QList<qint64> seqs, TaskGuard guard)
{
    AppData* data = model_.data();
    if (!data)
        co_return;
    try {
        co_await data->clock().sleep(seenDelay);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    if (!guard)
        co_return;
    for (qint64 seq : seqs) {
        pending_.insert(seq);
        seen_.insert(seq);
    }
    // Cleared so that the next refresh compares with an empty list, not with the set just marked.
    marking_.clear();
    storeReads();
    Q_EMIT changed();
    flushIfNeeded();
}

void TalkReadMarks::storeReads()
{
    if (AppData* data = model_.data())
        TalkCache::saveReads(data->store(), model_.threadId(), pending_);
}

void TalkReadMarks::markThrough(qint64 last)
{
    AppData* data = model_.data();
    if (!data)
        return;
    readThrough_ = last;
    pendingThrough_ = last;
    // Single marks covered by the read-through number need no report: with last 10, pending 8 and
    // 12 becomes just 12.
    pending_.removeIf([last](qint64 seq) { return seq <= last; });
    TalkCache::saveReadThrough(data->store(), model_.threadId(), last);
    storeReads();
    Q_EMIT changed();
    flushIfNeeded();
}

bool TalkReadMarks::flushNeeded() const
{
    const AppData* data = model_.data();
    return data && data->hasNetwork() && model_.active() && (pendingThrough_ > 0 || !pending_.isEmpty());
}

void TalkReadMarks::flushIfNeeded()
{
    // One flush at a time is enough, because the running one reads the pending marks afresh for
    // each report.
    if (!flushNeeded() || tasks_->isRunning(talk_read_marks::flushKey))
        return;
    tasks_->start(talk_read_marks::flushKey, [this](TaskGuard guard) { return flushWhileNeeded(guard); });
}

QCoro::Task<> TalkReadMarks::flushWhileNeeded(TaskGuard guard)
{
    while (guard && flushNeeded()) {
        co_await flushReads();
        // Marks still pending after flushReads mean that a report failed or new ones came in; only
        // then is the retry delay waited out.
        if (!guard || !flushNeeded())
            co_return;
        try {
            co_await model_.data()->clock().sleep(retryDelay);
        } catch (const Clock::Stopped&) {
            co_return;
        }
    }
}

QCoro::Task<> TalkReadMarks::flushReads()
{
    QPointer<TalkReadMarks> self = this;
    while (self && model_.data() && model_.data()->hasNetwork() && (pendingThrough_ > 0 || !pending_.isEmpty())) {
        AppData* data = model_.data();
        const QString account = data->userId();
        // Kept to compare after the await, since markThrough may set a newer number while the
        // report is on its way.
        const qint64 through = pendingThrough_;
        const ReadTalkThreadBody body = TalkThreadRules::readReport(through, pending_);
        try {
            co_await data->client().readTalkThread(model_.threadId(), body);
        } catch (const std::exception&) {
            co_return;
        }
        if (!self || !model_.sameAccount(account))
            co_return;
        // If 20 was reported and markThrough(25) came meanwhile, 25 stays pending for the next
        // round.
        if (through >= 1 && pendingThrough_ == through) {
            pendingThrough_ = 0;
            TalkCache::saveReadThrough(data->store(), model_.threadId(), std::nullopt);
        }
        // Only the reported seqs go; marks added during the await, or left out of this report,
        // stay for the next round.
        for (qint64 seq : body.seen.value_or(QList<qint64>()))
            pending_.remove(seq);
        storeReads();
        Q_EMIT changed();
    }
}
