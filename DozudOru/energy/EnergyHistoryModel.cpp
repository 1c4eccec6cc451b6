#include "DozudOru/energy/EnergyHistoryModel.h"

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/MyEnergyEntryPage.h"

#include <QtCore/QPointer>

#include <utility>

EnergyHistoryModel::EnergyHistoryModel(Client client, QObject* parent) : QObject(parent), client_(std::move(client))
{
}

QCoro::Task<> EnergyHistoryModel::loadPage()
{
    if (!hasMore_ || isLoading_)
        co_return;
    isLoading_ = true;
    failed_ = false;
    Q_EMIT changed();
    const QPointer<EnergyHistoryModel> self(this);
    const quint64 generation = generation_;
    std::optional<Components::Schemas::MyEnergyEntryPage> page;
    try {
        page = co_await client_().myEnergyHistory(cursor_, pageSize);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    isLoading_ = false;
    if (generation != generation_) {
        // The list was emptied meanwhile: this page belongs to the old one.
        // The reload that came while this ran asks for the first page now.
        const bool again = std::exchange(reloadWaiting_, false);
        Q_EMIT changed();
        if (again)
            co_await loadPage();
        co_return;
    }
    if (!page) {
        // The rows stay and the cursor with them: a retry asks for the same page.
        failed_ = true;
        Q_EMIT changed();
        co_return;
    }
    entries_.append(page->items);
    cursor_ = page->nextCursor;
    hasMore_ = page->nextCursor.has_value();
    Q_EMIT entriesChanged();
    Q_EMIT changed();
}

QCoro::Task<> EnergyHistoryModel::reload()
{
    ++generation_;
    cursor_.reset();
    hasMore_ = true;
    entries_.clear();
    Q_EMIT entriesChanged();
    Q_EMIT changed();
    if (isLoading_) {
        reloadWaiting_ = true;
        co_return;
    }
    co_await loadPage();
}
