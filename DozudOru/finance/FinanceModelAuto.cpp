// The finance model and the automatic recording that runs outside the
// program: records it left are moved into the outbox, and the settings it
// records by are published from the last overview.
#include "DozudOru/finance/FinanceModel.h"

#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoRecord.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QSet>

using Components::Schemas::FinanceSource;

// Runs at the start of flushOutbox(), before that looks for waiting entries, so records taken in
// here can leave with the same flush.
void FinanceModel::importAutoRecords()
{
    if (me_.isEmpty() || !available_)
        return;
    const std::optional<QString> folder = WidgetShared::folder();
    const QList<FinanceOutbox::Entry> records = FinanceAutoStore::pending(me_, folder);
    if (records.isEmpty())
        return;
    FinanceOutbox outbox = outbox_;
    QSet<QString> read;
    for (const FinanceOutbox::Entry& record : records) {
        // Collected for each record, flagged for review or not, so that the whole batch is
        // acknowledged at the end.
        read.insert(record.id);
        // The other automatic entries, those of this import included.
        QList<FinanceAutoRecord::Side> others;
        for (const FinanceOutbox::Entry& entry : outbox.entries()) {
            // An entry with the record's own id is skipped, or a record read a second time would
            // be compared with itself.
            if (entry.source && entry.id != record.id)
                others.append(FinanceAutoRecord::side(entry));
        }
        const bool duplicate = FinanceAutoRecord::resolve(FinanceAutoRecord::side(record), others).kind ==
                               FinanceAutoRecord::Resolution::Kind::review;
        // A record that does not say whether it needs review is taken to need it. Only an explicit
        // false with no review verdict from the comparison goes in unflagged.
        const bool review = record.needsReview.value_or(true) || duplicate;
        outbox.addAuto(record.draft, record.id, record.source.value_or(FinanceSource::bankPush), record.sourceKey, review,
                       record.createdAt);
    }
    setOutbox(std::move(outbox));
    saveOutbox();
    // Comes after the outbox is saved: a stop between the two means the records are read again
    // under the same ids, while the other order could lose them.
    FinanceAutoStore::acknowledge(read, me_, folder);
}

void FinanceModel::publishAutoSettings()
{
    // Without an overview nothing is published, rather than an empty list of accounts.
    if (me_.isEmpty() || !overview_)
        return;
    FinanceAutoRecord::Config config;
    config.baseAsset = overview_->profile.baseAsset;
    config.defaultAccountId = overview_->profile.autoAccountId;
    for (const Account& account : overview_->accounts) {
        FinanceAutoRecord::Config::Account published;
        published.id = account.id;
        published.name = account.name;
        published.institutionId = account.institutionId;
        for (const auto& asset : account.assets)
            published.assets.append(asset.code);
        published.cards = account.cards.value_or(QList<QString>());
        // Archived accounts are published too, marked by this flag.
        published.archived = account.archived;
        if (account.autoSource)
            published.autoSource = toRaw(*account.autoSource);
        config.accounts.append(published);
    }
    FinanceAutoStore::publish(me_, L10n::locale(), true, config, WidgetShared::folder());
}
