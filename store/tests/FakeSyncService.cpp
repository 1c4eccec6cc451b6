/*
 * Pushes and pulls are answered from memory: a pushed body is parsed, applied through put() or
 * remove(), and so enters log_, which later whole-account pulls page through by position. Each
 * push or pull goes through countCall() first, which marks the answers handed out before it as
 * read. A push whose answer is neither lost nor cut off by a stop then notes its settled results
 * through answer(). This order lets push() tell a legitimate repeat from a doubled edit.
 */
#include "store/tests/FakeSyncService.h"

#include "store/tests/StoreFixtures.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <stdexcept>

void FakeSyncService::countCall()
{
    // Kept apart from the public `calls`, so a test that resets `calls` does not lift the limit.
    // With the default of 1000, call 1001 fails the test and the exception ends that call.
    if (++allCalls_ > callLimit) {
        ADD_FAILURE() << "the sync engine called the service more than " << callLimit << " times";
        throw std::runtime_error("the sync engine keeps calling the service");
    }
    ++calls;
    for (const QString& id : std::as_const(unread_))
        read_.insert(id);
    unread_.clear();
}

void FakeSyncService::answer(const QList<SyncMutationResult>& results)
{
    for (const SyncMutationResult& result : results) {
        const QString code = result.code.value_or(QString());
        // A rejection with in_progress or server_error leaves the mutation open, so sending it
        // again is no doubled edit.
        const bool settles = result.status != SyncMutationResult::Status::rejected
                          || (code != "in_progress" && code != "server_error");
        if (settles)
            unread_.append(result.mutationId);
    }
}

void FakeSyncService::endRun()
{
    unread_.clear();
}

void FakeSyncService::logChange(const QString& itemId, bool deleted)
{
    log_.append({itemId, deleted});
}

void FakeSyncService::put(const Item& item)
{
    items.insert(item.id, item);
    logChange(item.id, false);
}

void FakeSyncService::remove(const QString& itemId)
{
    items.remove(itemId);
    logChange(itemId, true);
}

SyncMutationResult FakeSyncService::applyMutation(const QJsonObject& mutation)
{
    const QString id = mutation.value("mutationId").toString();
    if (const auto known = answered_.constFind(id); known != answered_.constEnd())
        return *known;  // a repeated push: the same answer, applied once
    const QString op = mutation.value("op").toString();
    const QString itemId = mutation.value("itemId").toString();
    const QJsonObject fields = mutation.value("fields").toObject();
    SyncMutationResult result{id, SyncMutationResult::Status::applied};
    if (rejectCodes.contains(id)) {
        result.status = SyncMutationResult::Status::rejected;
        result.code = rejectCodes.value(id);
        if (result.code == "in_progress" || result.code == "server_error")
            return result;  // not settled: the next push tries again
    } else if (op == "create") {
        Item created = store_fixtures::item(itemId, fields.value("title").toString(), 1,
                                            fields.value("spaceId").toString());
        put(created);
        result.item = created;
    } else if (!items.contains(itemId)) {
        result.status = SyncMutationResult::Status::dropped;
        result.code = QStringLiteral("not_found");
    } else if (op == "patch") {
        // A copy is edited and stored through put(), so that the patch gets a log entry. An item
        // at version 1 comes back at version 2.
        Item changed = items.value(itemId);
        if (fields.contains("title"))
            changed.title = fields.value("title").toString();
        ++changed.version;
        put(changed);
        result.item = changed;
    } else if (op == "delete") {
        remove(itemId);
    }
    // Drops and settled rejections arrive here too: they count once, and a repeat gets the stored
    // result.
    timesApplied[id] += 1;
    answered_.insert(id, result);
    return result;
}

QCoro::Task<QList<SyncMutationResult>> FakeSyncService::push(QString deviceId, QList<QByteArray> mutations)
{
    if (asynchronous)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    countCall();
    deviceIds.append(deviceId);
    pushSizes.append(int(mutations.size()));
    QList<QJsonObject> received;
    for (const QByteArray& body : mutations) {
        received.append(QJsonDocument::fromJson(body).object());
        const QString id = received.last().value("mutationId").toString();
        ++timesReceived[id];
        if (read_.contains(id))
            resentAfterAnswer.append(id);
    }
    QList<SyncMutationResult> results;
    for (const QJsonObject& mutation : received) {
        // With answerOnly at 1 and three mutations sent, all three count as received, but the last
        // two are neither applied nor answered.
        if (answerOnly >= 0 && results.size() >= answerOnly)
            break;
        results.append(applyMutation(mutation));
    }
    // Thrown after the mutations took effect but before answer(), so a repeat gets the stored
    // results and is not held against the run.
    if (calls == loseAnswerOfCall)
        throw std::runtime_error("the connection dropped before the answer");
    if (calls == stopAtCall && stop)
        stop();  // no one is left to read the answer
    else
        answer(results);
    co_return results;
}

QCoro::Task<SyncPull> FakeSyncService::pull(std::optional<QString> since, std::optional<QString> spaceId,
                                            qint64 limit)
{
    if (asynchronous)
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    countCall();
    const qsizetype size = std::min<qint64>(limit, pageSize);
    SyncPull page;
    page.spaces = spaces;
    // For the whole account the cursor counts log entries already passed; for one space it is an
    // offset into that space's items in id order.
    const qsizetype from = since ? since->toLongLong() : 0;
    if (spaceId) {
        spacePulls.append(*spaceId);
        QList<Item> ofSpace;
        for (const Item& item : items) {
            if (item.spaceId == *spaceId)
                ofSpace.append(item);
        }
        page.items = ofSpace.mid(from, size);
        page.more = from + size < ofSpace.size();
        page.cursor = QString::number(from + page.items.size());
    } else {
        pullCursors.append(since);
        // Only whole-account pulls are numbered here. The hook runs before the log is read, so its
        // changes can still enter this page, whereas page.spaces was copied earlier.
        if (++pulls_ == hookAtPull && pullHook)
            pullHook();
        if (resyncAtPull.contains(pulls_)) {
            page.resync = true;
        } else {
            // With 6 entries and a size of 4, the first page covers entries 0 to 3 and returns
            // cursor "4" with more set; the next covers 4 and 5 and returns "6" without it.
            const qsizetype to = std::min(log_.size(), from + size);
            for (qsizetype i = from; i < to; ++i) {
                // The log holds ids, not contents: an item changed twice is listed twice in its
                // present state, and one no longer held is skipped.
                const Change& change = log_.at(i);
                if (change.deleted)
                    page.deleted.append(change.itemId);
                else if (items.contains(change.itemId))
                    page.items.append(items.value(change.itemId));
            }
            page.more = to < log_.size();
            page.cursor = QString::number(to);
        }
    }
    if (calls == loseAnswerOfCall)
        throw std::runtime_error("the connection dropped before the answer");
    if (calls == stopAtCall && stop)
        stop();
    co_return page;
}
