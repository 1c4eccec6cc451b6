/*
 * Walks each queued send through uploading and posting as a coroutine that can be overtaken at
 * every wait. start takes a fresh attempt number and hands it to run, which awaits upload for each
 * draft without a file id, then posts the message and calls finish. After a wait the code compares
 * its number with the send's current one, so work that has been replaced stops without touching
 * drafts the newer attempt now owns. Errors travel as exceptions to run, which turns them into the
 * send's failure text. The list sends_ and the stored forms in kept_ are filled by add and emptied
 * by drop, the two places that keep them in step.
 */
#include "DozudOru/talk/media/TalkUploads.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/talk/media/TalkUnsentSends.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkFile.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>
#include <functional>

using Components::Schemas::SendTalkMessageBody;
using Components::Schemas::TalkMessage;

namespace talk_uploads {

using Phase = TalkDraftItem::Phase;

// Needed after a co_await, because a retry or removal may run while the coroutine is suspended. If
// attempt 1 is waiting and a retry makes the send's number 2, the comparison 2 != 1 ends the old
// one.
void throwIfCancelled(const TalkPendingSend& send, quint64 attempt)
{
    if (send.attempt() != attempt)
        throw TalkCancelled();
}

// The checks made before every upload and before the post: the send's own
// account must still be the one signed in.
void checkAccount(const TalkPendingSend& send)
{
    if (const AppData* data = send.data(); data && data->userId() != send.owner())
        throw TalkDraftError(L10n::Talk::uploadFailed());
}

// Thrown as a NetworkError so that failureText picks the same no-network line as for a request
// that failed on its own. A send without AppData passes, as it does in checkAccount.
void checkNetwork(const TalkPendingSend& send)
{
    if (const AppData* data = send.data(); data && !data->hasNetwork())
        throw ZazorClient::NetworkError(NetworkFailure::networkSessionFailed, QStringLiteral("offline"));
}

void deleteFiles(const TalkPendingSend& send)
{
    for (const std::shared_ptr<TalkDraftItem>& item : send.items()) {
        // Work on the draft is cancelled before its file goes. Clearing the path afterwards makes
        // upload and retry treat the draft as having no file, rather than open a deleted one.
        item->cancelWork();
        if (const std::optional<QString> path = item->path()) {
            QFile::remove(*path);
            item->setPath(std::nullopt);
        }
    }
}

// Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null; run
// passes it only after its catch block has filled it.
bool isCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TalkCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace talk_uploads

TalkUploads& TalkUploads::shared()
{
    // Created on first use and not deleted here, so the shared queue stays valid for coroutines
    // that are still running while the application shuts down.
    static TalkUploads* const instance = new TalkUploads();
    return *instance;
}

TalkUploads::TalkUploads(QObject* parent) : QObject(parent) {}

TalkUploads::~TalkUploads()
{
    for (const std::shared_ptr<TalkPendingSend>& send : std::as_const(sends_))
        send->cancelAttempt();
}

// Builds a new list, which lets dropDelivered and removeThread remove sends from sends_ while they
// loop over the result.
QList<std::shared_ptr<TalkPendingSend>> TalkUploads::sends(const QString& threadId, const QString& owner) const
{
    QList<std::shared_ptr<TalkPendingSend>> found;
    for (const std::shared_ptr<TalkPendingSend>& send : sends_) {
        if (send->threadId() == threadId && send->owner() == owner)
            found.append(send);
    }
    return found;
}

void TalkUploads::enqueue(const std::shared_ptr<TalkPendingSend>& send)
{
    // The send is queued and stored before its first attempt begins, so one interrupted during its
    // upload already has a kept entry.
    add(send);
    start(send);
}

void TalkUploads::add(const std::shared_ptr<TalkPendingSend>& send)
{
    sends_.append(send);
    // Stored before the connection below exists, so changes made while storing for the first time
    // do not lead back into keep.
    keep(*send);
    // Drafts still being prepared are kept once their files are ready.
    connect(send.get(), &TalkPendingSend::changed, this, [this, weak = std::weak_ptr<TalkPendingSend>(send)] {
        // The connection belongs to the send itself, so holding a shared_ptr in it would keep the
        // send alive for good. The kept_ test ignores a send that has no stored entry.
        if (const std::shared_ptr<TalkPendingSend> alive = weak.lock(); alive && kept_.contains(alive->id()))
            keep(*alive);
    });
    Q_EMIT sendsChanged();
}

void TalkUploads::keep(TalkPendingSend& send)
{
    // Files are adopted before the entry is built, so the form compared and saved is the one after
    // adoption. A change that leaves the entry equal, as a mere progress step may, then costs no
    // write.
    TalkUnsentSends::adoptFiles(send);
    const QJsonObject entry = TalkUnsentSends::entry(send);
    if (kept_.value(send.id()) == entry)
        return;
    kept_.insert(send.id(), entry);
    TalkUnsentSends::save(send, entry);
}

void TalkUploads::restore(AppData& data, const QString& threadId, qint64 limitMb)
{
    for (const std::shared_ptr<TalkPendingSend>& send : TalkUnsentSends::restore(data, threadId, limitMb)) {
        const QString id = send->id();
        // Matching by id leaves a queued send in place with its running attempt. The others are
        // added without start and wait for retry.
        if (std::none_of(sends_.cbegin(), sends_.cend(), [&](const auto& queued) { return queued->id() == id; }))
            add(send);
    }
}

void TalkUploads::dropDelivered(const QString& threadId, const QString& owner, const QList<TalkMessage>& page)
{
    QSet<QString> delivered;
    for (const TalkMessage& message : page) {
        // run posts the send's id as clientId, so a stored message can be matched even when the
        // answer to the post never arrived. Messages by other authors or without a clientId are
        // passed over.
        if (message.authorId == owner && message.clientId)
            delivered.insert(*message.clientId);
    }
    for (const std::shared_ptr<TalkPendingSend>& send : sends(threadId, owner)) {
        if (delivered.contains(send->id()))
            remove(send);
    }
}

void TalkUploads::removeThread(const QString& threadId, const QString& owner)
{
    for (const std::shared_ptr<TalkPendingSend>& send : sends(threadId, owner))
        remove(send);
}

void TalkUploads::start(const std::shared_ptr<TalkPendingSend>& send)
{
    const quint64 attempt = send->newAttempt();
    send->setFailure(std::nullopt);
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and goes on
    // without its Task object.
    run(QPointer<TalkUploads>(this), send, attempt);
}

void TalkUploads::retry(const std::shared_ptr<TalkPendingSend>& send)
{
    for (const std::shared_ptr<TalkDraftItem>& item : send->items()) {
        // Only failed drafts that still have a file become ready again. One without a file keeps
        // its failure, which upload then reports once more.
        if (item->phase().kind == talk_uploads::Phase::Kind::failed && item->path()) {
            item->setPhase(talk_uploads::Phase::ready());
            item->setFailure(std::nullopt);
        }
    }
    start(send);
}

void TalkUploads::remove(const std::shared_ptr<TalkPendingSend>& send)
{
    // Cancelling comes first, so an attempt that wakes later finds itself replaced instead of
    // failing over the missing files.
    send->cancelAttempt();
    talk_uploads::deleteFiles(*send);
    drop(send);
}

void TalkUploads::removeItem(const std::shared_ptr<TalkDraftItem>& item, const std::shared_ptr<TalkPendingSend>& send)
{
    send->cancelAttempt();
    item->discard();
    QList<std::shared_ptr<TalkDraftItem>> items = send->items();
    items.removeIf([&](const std::shared_ptr<TalkDraftItem>& other) { return other->id() == item->id(); });
    send->setItems(items);
    // With neither drafts nor text there is nothing to post. Otherwise the rest goes out under a
    // new attempt: taking the only file from a message saying "hi" sends "hi" alone, and drafts
    // already uploaded keep their ids.
    if (items.isEmpty() && send->text().value_or(QString()).isEmpty())
        remove(send);
    else
        start(send);
}

void TalkUploads::drop(const std::shared_ptr<TalkPendingSend>& send)
{
    // The id is copied because `send` may refer to an element of sends_, which removeIf below
    // destroys. A second drop of the same send finds neither entry and emits nothing.
    const QString id = send->id();
    send->disconnect(this);
    if (kept_.remove(id) > 0)
        TalkUnsentSends::forget(*send);
    if (sends_.removeIf([&](const std::shared_ptr<TalkPendingSend>& other) { return other->id() == id; }) > 0)
        Q_EMIT sendsChanged();
}

void TalkUploads::finish(const std::shared_ptr<TalkPendingSend>& send, const TalkMessage& message)
{
    // `send` is still read after drop has taken it off the queue; the shared_ptr held by run's
    // coroutine keeps it alive. The tick rises with each delivery and is set before the signal, so
    // listeners read the new values.
    talk_uploads::deleteFiles(*send);
    drop(send);
    delivered_ = Delivery{send->threadId(), message};
    ++deliveredTick_;
    Q_EMIT deliveredChanged();
    if (AppData* data = send->data())
        data->raise(AppData::Revision::talk);
}

QCoro::Task<QString> TalkUploads::upload(std::shared_ptr<TalkPendingSend> send, std::shared_ptr<TalkDraftItem> item,
                                         quint64 attempt)
{
    const bool ready = co_await item->prepared();
    // Tested before the draft's own state, so a draft discarded while being prepared ends as a
    // cancellation and not as a failure to show.
    talk_uploads::throwIfCancelled(*send, attempt);
    if (!ready || !item->path())
        throw TalkDraftError(item->failure().value_or(L10n::Talk::uploadNotAdded(item->name())));
    talk_uploads::checkNetwork(*send);
    talk_uploads::checkAccount(*send);
    item->setPhase(talk_uploads::Phase::uploading(0));
    const std::weak_ptr<TalkDraftItem> weak = item;
    // A std::function, not the lambda's own type: the coroutine frame keeps
    // it, and a lambda type has no linkage in a unity batch.
    const std::function<void(double)> progress = [weak](double p) {
        // Applied in a later turn of the event loop; a report that comes
        // after the upload ended is dropped by the phase test.
        QTimer::singleShot(0, [weak, p] {
            if (const std::shared_ptr<TalkDraftItem> alive = weak.lock())
                alive->setUploadProgress(p);
        });
    };
    const ZazorClient client = send->client();
    const Components::Schemas::TalkFile file = co_await client.uploadTalkFile(
        send->threadId(), item->name(), item->mime(), *item->path(), progress, send->cancellation());
    // An attempt cancelled meanwhile leaves the draft to the one that
    // replaced it, which uploads it again.
    talk_uploads::throwIfCancelled(*send, attempt);
    item->setUploadedId(file.id);
    item->setPhase(talk_uploads::Phase::sent());
    co_return file.id;
}

// Static, with its parameters taken by value, because the coroutine can outlive both the caller's
// references and the queue; `self` turns null when the queue is destroyed.
QCoro::Task<> TalkUploads::run(QPointer<TalkUploads> self, std::shared_ptr<TalkPendingSend> send, quint64 attempt)
{
    std::shared_ptr<TalkDraftItem> handled;
    std::exception_ptr failure;
    try {
        QStringList ids;
        // The drafts as they were when the attempt began: removing one
        // starts a new attempt.
        const QList<std::shared_ptr<TalkDraftItem>> items = send->items();
        for (const std::shared_ptr<TalkDraftItem>& item : items) {
            // A file uploaded by an earlier attempt is not sent twice. If the third of three
            // drafts failed, a retry reuses two ids and uploads one file, and the ids stay in the
            // drafts' order.
            if (const std::optional<QString> uploaded = item->uploadedId()) {
                item->setPhase(talk_uploads::Phase::sent());
                ids.append(*uploaded);
                continue;
            }
            handled = item;
            ids.append(co_await upload(send, item, attempt));
            talk_uploads::throwIfCancelled(*send, attempt);
        }
        // From here an error belongs to the post and not to a draft, so none is marked failed and
        // a "too big" answer gets the general text.
        handled.reset();
        talk_uploads::throwIfCancelled(*send, attempt);
        talk_uploads::checkAccount(*send);

        SendTalkMessageBody body;
        body.clientId = send->id();
        if (send->text() && !send->text()->isEmpty())
            body.text = send->text();
        body.replyTo = send->replyTo();
        if (!ids.isEmpty())
            body.files = ids;
        const ZazorClient client = send->client();
        const TalkMessage message = co_await client.sendTalkMessage(send->threadId(), body, send->cancellation());
        if (self && send->attempt() == attempt)
            self->finish(send, message);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The number is compared as well as the type, since an aborted request may surface as some
    // other error. A replaced attempt must not write its failure over the newer one's state.
    if (send->attempt() != attempt || talk_uploads::isCancellation(failure))
        co_return;
    if (handled && !handled->uploadedId())
        handled->setPhase(talk_uploads::Phase::failed());
    send->setFailure(failureText(failure, handled.get(), send->limitMb()));
}

QString TalkUploads::failureText(const std::exception_ptr& error, const TalkDraftItem* item, qint64 limitMb)
{
    try {
        std::rethrow_exception(error);
    } catch (const TalkDraftError& draft) {
        return draft.reason;
    } catch (const ZazorClient::APIError& api) {
        const bool tooBig = api.status == 413 || api.code == QLatin1String("files_too_big")
            || api.code == QLatin1String("files_too_large");
        // The text needs a file name, so without a draft the same answer falls through to the
        // general failure.
        if (tooBig && item)
            return L10n::Talk::uploadTooBig({item->name(), QString::number(limitMb)});
        if (api.code == QLatin1String("talk_rate"))
            return L10n::Talk::rateLimited();
        return L10n::Talk::uploadFailed();
    } catch (const ZazorClient::NetworkError&) {
        return L10n::Talk::uploadNoNetwork();
    } catch (...) {
        return L10n::Talk::uploadFailed();
    }
}
