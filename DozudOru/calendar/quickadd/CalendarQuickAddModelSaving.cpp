// Saving the new item, its files and the form's service loads.
#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppDrafts.h"
#include "DozudOru/calendar/quickadd/QuickAddRules.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/main/Haptics.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtGui/QImage>

namespace quick_add_saving {

constexpr int jpegQuality = 85;
// 64 bits wide so that limits in megabytes can be turned into bytes without overflow: 2048 of them
// are 2147483648 bytes, one more than a 32-bit int can hold.
constexpr qint64 mebibyte = 1048576;

// The parameters are taken by value because they must last across the suspension, when the
// caller's own variables may be gone.
QCoro::Task<std::optional<QString>> uploadThroughCard(QPointer<AppData> data, ZazorClient client, Item item,
                                                      QString name, QString mime, QByteArray bytes)
{
    if (!data)
        co_return L10n::Item::Files::failed();
    // An upload from here behaves as one from the item's card.
    ItemCardModel card(std::move(item), *data, client);
    // Awaited here and not handed on as a task, since `card` is local and has to live until the
    // upload ends.
    co_return co_await card.upload(std::move(name), std::move(mime), std::move(bytes));
}

}  // namespace quick_add_saving

using namespace quick_add_saving;

// ---- Saving -----------------------------------------------------------------

void CalendarQuickAddModel::save()
{
    // Once an item is created, a second tap on save does nothing, so one sheet does not store two
    // items.
    if (!canSave() || state_.created)
        return;
    const QuickAddRules::Record record =
        QuickAddRules::record(state_, opening_.day, opening_.initialStart.has_value(), pixelWorld(), calendar_);
    if (record.failure) {
        update([&record](State& s) { s.failure = record.failure; });
        return;
    }
    const std::optional<Item> item = AppDrafts::createDraftItem(data_, *record.item);
    if (!item) {
        // The reason is taken from the application's notice; a missing or empty one falls back to
        // the general error text.
        const std::optional<QString> notice = data_.notice();
        update([&notice](State& s) {
            s.failure = notice && !notice->isEmpty() ? *notice : L10n::Common::error();
        });
        return;
    }
    // Focus and item change in one edit. When onCreated() then calls commitNewStep(), the new step
    // no longer has the focus, so no step is added to the form after its record was made.
    update([&item](State& s) {
        s.focus = std::nullopt;
        s.created = item;
    });
    Haptics::tap();
    // Sent after the update, so a slot already finds the item in state(). A slot must not delete
    // the model directly, because its state is read on the next line.
    Q_EMIT created(*item);
    if (!state_.files.isEmpty())
        uploadPendingFiles(*item);
}

void CalendarQuickAddModel::uploadAgain()
{
    // Sends what is left in state_.files; files that went through were removed from it.
    if (state_.created)
        uploadPendingFiles(*state_.created);
}

QCoro::Task<> CalendarQuickAddModel::uploadPendingFiles(Item item)
{
    if (state_.uploading)
        co_return;
    // The model can be destroyed while the coroutine is suspended. `self` is tested after each
    // wait, before any member is used.
    QPointer<CalendarQuickAddModel> self(this);
    QPointer<AppData> data(&data_);
    // Set before the first wait, so a second call in the meantime returns at the check above.
    update([](State& s) { s.uploading = true; });
    // The item reaches the service before its files.
    co_await data_.sync();
    if (!self)
        co_return;
    // The default uploader captures copies and not `this`, so an upload under way does not depend
    // on the model.
    const Uploader upload = uploader_ ? uploader_ : Uploader([data, client = client_](Item to, QString name, QString mime,
                                                                                       QByteArray bytes) {
        return uploadThroughCard(data, client, std::move(to), std::move(name), std::move(mime), std::move(bytes));
    });
    // A copy is walked because each success removes its file from state_.files, which would
    // invalidate the loop's iterators.
    const QList<State::PendingFile> sending = state_.files;
    for (const State::PendingFile& file : sending) {
        const std::optional<QString> refused = co_await upload(item, file.name, file.mime, file.data);
        if (!self)
            co_return;
        // The first refusal ends the run and keeps the unsent files. If the second of three is
        // refused, the first is gone from the list and uploadAgain() starts with the second.
        if (refused) {
            update([&refused](State& s) {
                s.failure = refused;
                s.uploading = false;
            });
            co_return;
        }
        update([&file](State& s) { s.files.removeIf([&file](const State::PendingFile& f) { return f.id == file.id; }); });
    }
    update([](State& s) {
        s.failure = std::nullopt;
        s.uploading = false;
    });
}

bool CalendarQuickAddModel::outliveSheet()
{
    if (!state_.uploading)
        return false;
    // The application state becomes the parent, so destroying the sheet no longer destroys the
    // model.
    setParent(&data_);
    // `changed` is emitted from inside update(), called by the running upload, so the object may
    // go only after control has returned to the event loop. A refusal ends `uploading` as well and
    // so also leads here.
    connect(this, &CalendarQuickAddModel::changed, this, [this] {
        if (!state_.uploading)
            deleteLater();
    });
    return true;
}

// ---- Files ------------------------------------------------------------------

void CalendarQuickAddModel::addPendingFile(const QString& name, const QString& mime, const QByteArray& bytes)
{
    // Until the files configuration has arrived, or when loading it failed, files are ignored
    // without a message.
    if (isPrivateSpace() || !state_.filesConfig || !state_.filesConfig->attachmentsEnabled)
        return;
    const FilesConfig config = *state_.filesConfig;
    update([&](State& s) {
        if (s.files.size() >= config.maxPerItem) {
            s.failure = L10n::Item::Files::tooMany(config.maxPerItem);
            return;
        }
        // The new file is counted with those already chosen. A total of exactly the limit passes:
        // for 10 megabytes that is 10485760 bytes.
        qint64 total = bytes.size();
        for (const State::PendingFile& file : s.files)
            total += file.data.size();
        if (total > config.maxItemMb * mebibyte) {
            s.failure = L10n::Item::Files::itemTooBig(config.maxItemMb);
            return;
        }
        s.files.append({QUuid::createUuid(), name, mime, bytes});
        // A file that fits clears the message of an earlier refusal.
        s.failure = std::nullopt;
    });
}

void CalendarQuickAddModel::removePendingFile(const QUuid& id)
{
    update([&id](State& s) { s.files.removeIf([&id](const State::PendingFile& f) { return f.id == id; }); });
}

void CalendarQuickAddModel::importPhotos(const QStringList& paths)
{
    for (const QString& path : paths) {
        // A photo that cannot be read or encoded is skipped without a word.
        const QImage image(path);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", jpegQuality))
            continue;
        addPendingFile(QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"), jpeg);
    }
}

void CalendarQuickAddModel::importFile(const QString& path)
{
    const QFileInfo info(path);
    // This looks at the one file's size, to avoid reading it in vain; addPendingFile() checks the
    // sum with the others. Without a configuration the check is skipped and addPendingFile() drops
    // the file.
    if (state_.filesConfig && info.exists() && info.size() > state_.filesConfig->maxItemMb * mebibyte) {
        const qint64 limit = state_.filesConfig->maxItemMb;
        update([limit](State& s) { s.failure = L10n::Item::Files::itemTooBig(limit); });
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        update([](State& s) { s.failure = L10n::Item::Files::failed(); });
        return;
    }
    const QByteArray bytes = file.readAll();
    // Unknown or missing extensions give "application/octet-stream".
    const QString mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    addPendingFile(info.fileName(), mime, bytes);
}

int CalendarQuickAddModel::photoRoom() const
{
    const qint64 most = state_.filesConfig ? state_.filesConfig->maxPerItem : 1;
    // With room for 5 and 3 chosen the result is 2. With 5 chosen it is still 1, and
    // addPendingFile() then refuses that photo with a message.
    return int(std::max<qint64>(1, most - state_.files.size()));
}

// ---- Loads ------------------------------------------------------------------

QCoro::Task<> CalendarQuickAddModel::loadFilesConfig()
{
    QPointer<CalendarQuickAddModel> self(this);
    std::optional<FilesConfig> config;
    // A local copy stays valid if the model is destroyed during the request.
    const ZazorClient client = client_;
    try {
        config = co_await client.filesConfig();
    } catch (const std::exception&) {
        config = std::nullopt;
    }
    if (self)
        update([&config](State& s) { s.filesConfig = config; });
}

QCoro::Task<> CalendarQuickAddModel::loadPeople()
{
    QPointer<CalendarQuickAddModel> self(this);
    // Of two overlapping loads only the later may write: the first holds 1, the second raises the
    // counter to 2, and the first then finds a mismatch. The counter is raised before the early
    // return below, so an older answer cannot refill lists just cleared.
    const quint64 generation = ++peopleGeneration_;
    const QString chosen = state_.spaceId;
    const std::optional<Space> space = chosenSpace();
    if (!space || space->owner.kind != QLatin1String("circle")) {
        update([](State& s) {
            s.members.clear();
            s.persons.clear();
        });
        co_return;
    }
    const QString circleId = space->owner.id;
    // Both requests go out before either answer is awaited.
    const ZazorClient client = client_;
    auto circlesRequest = client.circles();
    auto personsRequest = client.persons(circleId);
    // The two requests fail independently: an error leaves its own list empty and the other is
    // still used.
    QList<FamilyCircleMember> members;
    try {
        const QList<FamilyCircle> circles = co_await std::move(circlesRequest);
        for (const FamilyCircle& circle : circles) {
            if (circle.id != circleId)
                continue;
            for (const FamilyCircleMember& member : circle.members) {
                if (member.isActive())
                    members.append(member);
            }
            break;
        }
    } catch (const std::exception&) {
    }
    QList<Person> persons;
    try {
        persons = co_await std::move(personsRequest);
    } catch (const std::exception&) {
    }
    // A late answer for an earlier place is dropped.
    if (!self || generation != peopleGeneration_ || self->state_.spaceId != chosen)
        co_return;
    update([&](State& s) {
        s.members = members;
        s.persons = persons;
    });
}
