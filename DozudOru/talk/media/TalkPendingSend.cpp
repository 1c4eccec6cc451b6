/*
 * Holds one outgoing message and merges the changes of its drafts, its list and its failure into a
 * single changed signal. It also numbers the attempts to send the message; starting one cancels
 * the one before.
 */
#include "DozudOru/talk/media/TalkPendingSend.h"

#include "DozudOru/app/AppData.h"

#include <QtCore/QUuid>

#include <utility>

TalkPendingSend::TalkPendingSend(QString threadId, QString owner, std::optional<QString> text,
                                 std::optional<QString> replyTo, qint64 limitMb,
                                 QList<std::shared_ptr<TalkDraftItem>> items, ZazorClient client, AppData* data,
                                 QString id)
    : id_(id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : std::move(id)), threadId_(std::move(threadId)),
      owner_(std::move(owner)), text_(std::move(text)), replyTo_(std::move(replyTo)), limitMb_(limitMb),
      client_(std::move(client)), data_(data)
{
    setItems(items);
}

void TalkPendingSend::setItems(const QList<std::shared_ptr<TalkDraftItem>>& items)
{
    // Disconnected first: a draft that stays in the list would otherwise be connected twice and
    // report each change twice, and a dropped one would go on reporting.
    for (const std::shared_ptr<TalkDraftItem>& item : std::as_const(items_))
        disconnect(item.get(), nullptr, this, nullptr);
    items_ = items;
    for (const std::shared_ptr<TalkDraftItem>& item : std::as_const(items_))
        watch(item);
    Q_EMIT changed();
}

void TalkPendingSend::watch(const std::shared_ptr<TalkDraftItem>& item)
{
    connect(item.get(), &TalkDraftItem::changed, this, &TalkPendingSend::changed);
}

void TalkPendingSend::setFailure(const std::optional<QString>& failure)
{
    if (failure_ == failure)
        return;
    failure_ = failure;
    Q_EMIT changed();
}

// The number is raised inside cancelAttempt, so a fresh send starts with attempt 1.
quint64 TalkPendingSend::newAttempt()
{
    cancelAttempt();
    cancellation_ = std::make_shared<ZazorClient::Cancellation>();
    return attempt_;
}

void TalkPendingSend::cancelAttempt()
{
    // Raised even when nothing is running, so a number taken earlier no longer matches attempt().
    ++attempt_;
    // Taken out first: an abort may start the next attempt.
    if (const std::shared_ptr<ZazorClient::Cancellation> running = std::exchange(cancellation_, {}))
        running->cancel();
}
