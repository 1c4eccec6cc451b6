/*
 * Runs the operations that need the service's answer: marks, history, restore and files. Marks,
 * history and restore first sync and go on only when nothing of the item is queued, because they
 * rely on the service's copy being current. Changed items that come back pass into the local
 * store, and storeServerItem then starts another sync. Since the card may close during any wait,
 * the operations that write afterwards check a QPointer first.
 */
#include "DozudOru/itemcard/ItemCardModel.h"

#include "DozudOru/app/AppData.h"
#include "api/client/APIError.h"
#include "l10n/generated/Item.h"
#include "store/LocalStore.h"

// ---- Marks ----

QCoro::Task<std::optional<ItemMarks>> ItemCardModel::loadMarks(QDateTime from, QDateTime to)
{
    // Copied into the coroutine, so the request does not depend on the model staying alive.
    const ZazorClient client = client_;
    const QString id = item_.id;
    try {
        co_return co_await client.itemMarks(id, from, to);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ItemCardModel::syncedWithoutPending()
{
    QPointer<ItemCardModel> self(this);
    co_await data_.sync();
    // A released model answers false, which also stops the callers before they read their own
    // members.
    if (!self)
        co_return false;
    co_return !data_.store().hasPending(item_.id);
}

qint64 ItemCardModel::storedVersion() const
{
    // After a sync the store can be ahead of the card: with version 5 stored and 4 still in item_,
    // 5 is sent. The card's own version serves only when the store has no such item.
    const std::optional<Item> stored = data_.store().item(item_.id);
    return stored ? stored->version : item_.version;
}

QCoro::Task<bool> ItemCardModel::setMark(QDateTime occurrence, std::optional<ItemMarkOutcome> outcome)
{
    QPointer<ItemCardModel> self(this);
    // The service's version must be ours: nothing of the item may wait in
    // the outbox.
    try {
        if (!co_await syncedWithoutPending())
            co_return false;
    } catch (const std::exception&) {
        co_return false;
    }
    // The card's version stands in when the store cannot be read.
    qint64 version = item_.version;
    try {
        version = storedVersion();
    } catch (const std::exception&) {
    }
    const ZazorClient client = client_;
    Item changed;
    try {
        changed = co_await client.setItemMark(item_.id, occurrence, outcome, version);
    } catch (const std::exception&) {
        co_return false;
    }
    if (!self)
        co_return false;
    try {
        // Stored before it is shown, so a mark the store failed to take is not displayed as saved.
        storeServerItem(changed);
    } catch (const std::exception&) {
        co_return false;
    }
    // The card shows the mark right away; the observation's equal value then changes nothing.
    setItem(changed);
    co_return true;
}

// ---- History ----

QCoro::Task<ItemHistory> ItemCardModel::loadHistory()
{
    // This also throws when the model was released during the sync, so item_ is not read after
    // that.
    if (!co_await syncedWithoutPending())
        throw PendingChanges();
    const ZazorClient client = client_;
    co_return co_await client.itemHistory(item_.id);
}

QCoro::Task<> ItemCardModel::restore(ItemRevision revision)
{
    QPointer<ItemCardModel> self(this);
    if (!co_await syncedWithoutPending())
        throw PendingChanges();
    // Read after the sync, which may have raised it. Unlike in setMark, a store error here goes to
    // the caller.
    const qint64 version = storedVersion();
    const ZazorClient client = client_;
    // Taken while the model still lives, because data_ cannot be reached through it after the wait
    // below.
    const QPointer<AppData> data(&data_);
    // Two versions go out: the revision to bring back and the version the item has now.
    const Item restored = co_await client.restoreItem(item_.id, revision.version, version);
    // The card shows the restored item through the store's observation; a
    // card closed meanwhile still leaves the service's answer in the store.
    if (self)
        storeServerItem(restored);
    else if (data)
        data->store().applyServerItems({restored}, {});
}

// ---- Server copies ----

void ItemCardModel::storeServerItem(const Item& item)
{
    data_.store().applyServerItems({item}, {});
    // The sync is started but not awaited, so callers go on as soon as the item is stored.
    syncLater(QPointer<ItemCardModel>(this));
}

QCoro::Task<> ItemCardModel::syncNow()
{
    co_await data_.sync();
}

QCoro::Task<> ItemCardModel::syncLater(QPointer<ItemCardModel> self)
{
    if (self)
        co_await self->syncNow();
}

// ---- Files ----

QCoro::Task<> ItemCardModel::loadFilesConfig()
{
    QPointer<ItemCardModel> self(this);
    // The item limits are refreshed before the files configuration is asked for, and the model may
    // be gone by the time they arrive.
    co_await data_.refreshItemLimits();
    if (!self)
        co_return;
    const ZazorClient client = client_;
    std::optional<FilesConfig> config;
    try {
        config = co_await client.filesConfig();
    } catch (const std::exception&) {
    }
    // A failed request stores an empty configuration, so limits from an earlier load do not
    // linger.
    if (self)
        setFilesConfig(config);
}

bool ItemCardModel::isPrivateSpace() const
{
    const std::optional<Space> found = space();
    // Depends on loadSpaces: until the item's space is loaded the answer is false.
    return found && found->encMode == QLatin1String("private");
}

QCoro::Task<std::optional<QString>> ItemCardModel::upload(QString fileName, QString mime, QByteArray bytes)
{
    QPointer<ItemCardModel> self(this);
    // Stays set until the code after the try block, which success and failure both reach, so an
    // error cannot leave the card busy.
    setUploading(true);
    const ZazorClient client = client_;
    std::optional<QString> failure;
    try {
        const Item changed = co_await client.addAttachment(item_.id, fileName, mime, bytes);
        if (self)
            storeServerItem(changed);
    } catch (const std::exception& error) {
        // The text is built from the model's limits and item, so it is made only while the model
        // lives.
        if (self)
            failure = fileErrorText(error);
    }
    if (self)
        setUploading(false);
    co_return failure;
}

QCoro::Task<std::optional<QString>> ItemCardModel::removeAttachment(Attachment attachment)
{
    QPointer<ItemCardModel> self(this);
    const ZazorClient client = client_;
    try {
        const Item changed = co_await client.removeAttachment(item_.id, attachment.id);
        if (self)
            storeServerItem(changed);
    } catch (const std::exception& error) {
        if (self)
            co_return fileErrorText(error);
        // With the model gone its limits cannot be read, so the general text is used.
        co_return L10n::Item::Files::failed();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> ItemCardModel::fileData(Attachment attachment, bool original)
{
    const ZazorClient client = client_;
    try {
        co_return co_await client.attachmentFile(item_.id, attachment.id, original);
    } catch (const std::exception&) {
        // Every failure gives none; the caller learns no reason.
        co_return std::nullopt;
    }
}

QString ItemCardModel::fileErrorText(const std::exception& error) const
{
    // Only a refusal by the service carries a code; other errors, such as one from the store, get
    // the general text.
    const auto* refusal = dynamic_cast<const ZazorClient::APIError*>(&error);
    if (!refusal)
        return L10n::Item::Files::failed();
    const QString& code = refusal->code;
    // Without loaded limits the item's present number of files stands for the maximum: an item
    // refused at 10 files says 10.
    if (code == QLatin1String("files_too_many"))
        return L10n::Item::Files::tooMany(filesConfig_ ? filesConfig_->maxPerItem
                                                       : qint64(item_.allAttachments().size()));
    if (code == QLatin1String("files_item_too_big"))
        return L10n::Item::Files::itemTooBig(filesConfig_ ? filesConfig_->maxItemMb : 0);
    if (code == QLatin1String("files_user_too_big"))
        return L10n::Item::Files::userTooBig();
    if (code == QLatin1String("files_circle_too_big"))
        return L10n::Item::Files::circleTooBig();
    if (code == QLatin1String("files_private_space"))
        return L10n::Item::Files::privateSpace();
    if (code == QLatin1String("files_disabled"))
        return L10n::Item::Files::disabled();
    // Codes not listed above also end in the general text.
    return L10n::Item::Files::failed();
}
