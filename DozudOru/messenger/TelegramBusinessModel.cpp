/*
 * Holds the inbox state and runs the service calls that change it as coroutines. An operation
 * marks itself busy, awaits the client, and then either stores the result or calls fail(); the
 * screen learns of each step through the changed signal. Most operations end by calling
 * loadInbox(), so the list shows what the service now holds. The model may be destroyed during any
 * await, so each coroutine keeps a QPointer to it and returns without touching members once that
 * is null. loadInbox() clears the failure flag, so an earlier failure has to be set after the
 * reload.
 */
#include "DozudOru/messenger/TelegramBusinessModel.h"

#include "api/records/TelegramBusinessBatchEntry.h"
#include "api/records/TelegramBusinessBatchResult.h"
#include "api/records/TelegramBusinessPage.h"
#include "l10n/generated/TelegramBusiness.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <algorithm>
#include <exception>

namespace telegram_business_model {

bool isNew(const TelegramBusinessEntry& entry)
{
    return entry.status == QLatin1String("new");
}

// Keeps the list's order and stops taking at the batch limit: of 25 new entries the first 20 are
// taken, and the others wait for another batch.
QList<TelegramBusinessEntry> newEntries(const QList<TelegramBusinessEntry>& entries)
{
    QList<TelegramBusinessEntry> taken;
    for (const TelegramBusinessEntry& entry : entries) {
        if (isNew(entry) && taken.size() < TelegramBusinessModel::batchLimit)
            taken.append(entry);
    }
    return taken;
}

}  // namespace telegram_business_model

TelegramBusinessModel::TelegramBusinessModel(ZazorClient client, bool settingsOnly, LocalParse localParse,
                                             QObject* parent)
    : QObject(parent), client_(std::move(client)), settingsOnly_(settingsOnly), localParse_(std::move(localParse))
{
}

void TelegramBusinessModel::setConsent(bool on)
{
    consent_ = on;
    Q_EMIT changed();
}

void TelegramBusinessModel::setCloud(bool on)
{
    cloud_ = on;
    Q_EMIT changed();
}

void TelegramBusinessModel::setAutoParse(bool on)
{
    autoParse_ = on;
    Q_EMIT changed();
}

void TelegramBusinessModel::setShowsGuide(bool shows)
{
    if (shows == showsGuide_)
        return;
    showsGuide_ = shows;
    Q_EMIT changed();
}

// Before the state is loaded this is false, the same as for a stored mode of "off".
bool TelegramBusinessModel::isOn() const
{
    return state_ && state_->mode != QLatin1String("off");
}

bool TelegramBusinessModel::isCloud() const
{
    return state_ && state_->mode == QLatin1String("cloud");
}

bool TelegramBusinessModel::showsSave() const
{
    // A stored state without an automatic parsing value counts as on, as in loadState(). With
    // "cloud" stored and no such value, switching automatic parsing off is enough to show the save
    // button.
    return state_ && (cloud_ != isCloud() || autoParse_ != state_->autoParse.value_or(true));
}

bool TelegramBusinessModel::canEnable() const
{
    return consent_ && state_ && state_->linked && state_->available && !busy_;
}

qint64 TelegramBusinessModel::batchCount() const
{
    return telegram_business_model::newEntries(entries_).size();
}

bool TelegramBusinessModel::showsClear() const
{
    // The snapshot time is required because askClear() uses it as the limit of what gets cleared.
    return unprocessed_ >= 1 && snapshotAt_.has_value();
}

QString TelegramBusinessModel::guideText() const
{
    const QString bot = state_ ? state_->botUsername : QString();
    return QStringList{L10n::TelegramBusiness::step1(),
                       L10n::TelegramBusiness::step2() + QStringLiteral(" @") + bot,
                       L10n::TelegramBusiness::step3(), L10n::TelegramBusiness::step4(),
                       L10n::TelegramBusiness::disconnectHint()}
        .join(QStringLiteral("\n\n"));
}

void TelegramBusinessModel::setBusy(bool busy)
{
    busy_ = busy;
    Q_EMIT changed();
}

// Also ends the busy state, so callers return right after it without calling setBusy(false).
void TelegramBusinessModel::fail()
{
    failed_ = true;
    busy_ = false;
    Q_EMIT changed();
}

// Loads the connection state and resets the form's toggles to it, dropping unsaved choices. The
// inbox follows just when collection is on and the model serves more than the settings.
QCoro::Task<> TelegramBusinessModel::loadState()
{
    if (busy_)
        co_return;
    setBusy(true);
    QPointer<TelegramBusinessModel> self(this);
    std::optional<TelegramBusinessState> loaded;
    try {
        loaded = co_await client_.telegramBusiness();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!loaded) {
        fail();
        co_return;
    }
    state_ = loaded;
    cloud_ = isCloud();
    autoParse_ = loaded->autoParse.value_or(true);
    showsGuide_ = !isOn();
    if (!isOn()) {
        entries_.clear();
        before_.reset();
    } else if (!settingsOnly_) {
        co_await loadInbox(false);
        if (!self)
            co_return;
    }
    setBusy(false);
}

// Needs a loaded state, since the consent version sent comes from it. Turning off takes precedence
// over the cloud toggle.
QCoro::Task<> TelegramBusinessModel::saveMode(bool off)
{
    if (!state_)
        co_return;
    failed_ = false;
    setBusy(true);
    const QString mode = off ? QStringLiteral("off") : cloud_ ? QStringLiteral("cloud") : QStringLiteral("local");
    QPointer<TelegramBusinessModel> self(this);
    std::optional<TelegramBusinessState> saved;
    try {
        saved = co_await client_.setTelegramBusiness(mode, state_->consentVersion, autoParse_);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!saved) {
        fail();
        co_return;
    }
    state_ = saved;
    // The entries and cursor loaded under the former mode are dropped, and consent is reset, so
    // canEnable() stays false until it is given again.
    entries_.clear();
    before_.reset();
    consent_ = false;
    setBusy(false);
}

// Has no busy check because other operations call it while they are busy themselves; with one,
// their reload would be skipped. It ends the busy state on its own.
QCoro::Task<> TelegramBusinessModel::loadInbox(bool more)
{
    failed_ = false;
    setBusy(true);
    QPointer<TelegramBusinessModel> self(this);
    std::optional<TelegramBusinessPage> page;
    // Worked out before the co_await: g++ 12 mishandles a conditional's
    // temporary inside one.
    std::optional<QString> cursor;
    if (more)
        cursor = before_;
    try {
        page = co_await client_.telegramBusinessInbox(cursor);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!page) {
        fail();
        co_return;
    }
    if (more) {
        // Pages may overlap, so known ids are skipped: with a and b loaded, a page of b and c adds
        // just c. The entry already in the list is kept as it is.
        QSet<QString> known;
        for (const TelegramBusinessEntry& entry : std::as_const(entries_))
            known.insert(entry.id);
        for (const TelegramBusinessEntry& item : std::as_const(page->items)) {
            if (!known.contains(item.id)) {
                entries_.append(item);
                known.insert(item.id);
            }
        }
    } else {
        entries_ = page->items;
        snapshotAt_ = page->snapshotAt;
        // Without a count from the service, the new entries of this first page are counted
        // instead. Later pages leave both the count and the snapshot time alone.
        unprocessed_ = page->unprocessed.value_or(
            std::count_if(entries_.cbegin(), entries_.cend(), telegram_business_model::isNew));
    }
    before_ = page->before;
    setBusy(false);
}

QCoro::Task<> TelegramBusinessModel::runBatch(bool onDevice)
{
    if (busy_)
        co_return;
    // The batch works on its own copy, so reloading or replacing entries_ does not disturb it.
    const QList<TelegramBusinessEntry> taken = telegram_business_model::newEntries(entries_);
    if (taken.isEmpty())
        co_return;
    stopBatch_ = false;
    batchNotice_.reset();
    setBusy(true);
    if (onDevice)
        co_await runDeviceBatch(taken);
    else
        co_await runServiceBatch(taken);
}

QCoro::Task<> TelegramBusinessModel::runServiceBatch(QList<TelegramBusinessEntry> taken)
{
    QList<TelegramBusinessBatchEntry> batch;
    // The version goes along with the id, so the request names the state of the entry that was
    // seen here.
    for (const TelegramBusinessEntry& entry : std::as_const(taken))
        batch.append({entry.id, entry.version});
    QPointer<TelegramBusinessModel> self(this);
    std::optional<TelegramBusinessBatchResult> result;
    try {
        result = co_await client_.telegramBusinessBatchParse(batch);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (result)
        batchNotice_ = L10n::TelegramBusiness::queued(result->queued);
    co_await loadInbox(false);
    if (!self)
        co_return;
    // Set after the reload, because loadInbox() would have cleared it.
    if (!result)
        failed_ = true;
    batchTotal_ = 0;
    setBusy(false);
}

QCoro::Task<> TelegramBusinessModel::runDeviceBatch(QList<TelegramBusinessEntry> taken)
{
    batchTotal_ = taken.size();
    batchPosition_ = 0;
    Q_EMIT changed();
    QPointer<TelegramBusinessModel> self(this);
    // The batch outlives the screen: closed while a message is parsed, its
    // drafts are still saved. It holds its own client and parse for that.
    const ZazorClient client = client_;
    const LocalParse parse = localParse_;
    for (const TelegramBusinessEntry& entry : std::as_const(taken)) {
        // A stop request takes effect between messages; the one being parsed is still finished and
        // saved.
        if (stopBatch_)
            break;
        // Entries without a source are passed over and not counted: of five entries with one such,
        // the position ends at four.
        if (!entry.source)
            continue;
        bool ok = true;
        std::optional<QList<TelegramBusinessDraft>> drafts;
        try {
            drafts = co_await parse(*entry.source);
            if (drafts) {
                // An empty answer discards the message; worked out before
                // the co_await, as above.
                QString action = QStringLiteral("discard");
                std::optional<QList<TelegramBusinessDraft>> sent;
                if (!drafts->isEmpty()) {
                    action = QStringLiteral("save");
                    sent = drafts;
                }
                co_await client.telegramBusinessAction(entry.id, entry.version, action, sent, std::nullopt);
            }
        } catch (const std::exception&) {
            // A coroutine may not await inside a catch block, so the failure is noted here and the
            // reload follows below.
            ok = false;
        }
        if (!self)
            co_return;
        if (!ok) {
            // Reloads before reporting the failure, since earlier messages of the batch may
            // already have been saved or discarded.
            co_await loadInbox(false);
            if (!self)
                co_return;
            batchTotal_ = 0;
            fail();
            co_return;
        }
        // No list means no model on the device, so the remaining messages are not tried. This
        // differs from an empty list, which discards the message.
        if (!drafts) {
            batchNotice_ = L10n::TelegramBusiness::noModel();
            break;
        }
        ++batchPosition_;
        Q_EMIT changed();
    }
    // Keeps the notice about the missing model, if one was set; a finished or stopped batch
    // reports its count.
    if (!batchNotice_)
        batchNotice_ = L10n::TelegramBusiness::processed(batchPosition_);
    co_await loadInbox(false);
    if (!self)
        co_return;
    batchTotal_ = 0;
    setBusy(false);
}

QCoro::Task<> TelegramBusinessModel::clearUnprocessed(QDateTime before)
{
    if (busy_)
        co_return;
    setBusy(true);
    QPointer<TelegramBusinessModel> self(this);
    std::optional<TelegramBusinessBatchResult> result;
    try {
        result = co_await client_.telegramBusinessClear(before);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!result) {
        fail();
        co_return;
    }
    batchNotice_ = L10n::TelegramBusiness::cleared(result->cleared);
    co_await loadInbox(false);
    if (self)
        setBusy(false);
}

QCoro::Task<> TelegramBusinessModel::discard(TelegramBusinessEntry entry)
{
    // Entries that are no longer new are left alone without a failure.
    if (busy_ || !telegram_business_model::isNew(entry))
        co_return;
    setBusy(true);
    QPointer<TelegramBusinessModel> self(this);
    bool ok = true;
    try {
        co_await client_.telegramBusinessAction(entry.id, entry.version, QStringLiteral("discard"), std::nullopt,
                                                std::nullopt);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self)
        co_return;
    if (!ok) {
        fail();
        co_return;
    }
    co_await loadInbox(false);
    if (self)
        setBusy(false);
}

// Swaps in the changed entry by id and filters the whole list in the same pass. An unknown id adds
// nothing. The parameter hides the signal of the same name, which is why the signal is emitted
// through this.
void TelegramBusinessModel::replaceEntry(const TelegramBusinessEntry& changed)
{
    QList<TelegramBusinessEntry> kept;
    for (const TelegramBusinessEntry& entry : std::as_const(entries_)) {
        const TelegramBusinessEntry& now = entry.id == changed.id ? changed : entry;
        if (now.status != QLatin1String("ignored") && now.status != QLatin1String("deleted"))
            kept.append(now);
    }
    entries_ = kept;
    Q_EMIT this->changed();
}

void TelegramBusinessModel::askClear()
{
    // Fixes the limit at the time of asking, so a reload before the answer does not widen what is
    // cleared.
    clearBefore_ = snapshotAt_;
    Q_EMIT changed();
}

QCoro::Task<> TelegramBusinessModel::answerClear(bool confirmed)
{
    // Takes the question away before any await, so a second answer finds no time and clears
    // nothing.
    const std::optional<QDateTime> before = std::exchange(clearBefore_, std::nullopt);
    Q_EMIT changed();
    if (confirmed && before)
        co_await clearUnprocessed(*before);
}

void TelegramBusinessModel::requestStop()
{
    stopBatch_ = true;
    Q_EMIT changed();
}
