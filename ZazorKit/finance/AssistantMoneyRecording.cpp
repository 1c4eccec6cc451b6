#include "ZazorKit/finance/AssistantMoney.h"

#include "api/client/ZazorClient.h"
#include "api/finance/FinanceOperationDraft.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/CreateFinanceObjectBody.h"
#include "api/schema/Schemas/FinanceCategory.h"
#include "api/schema/Schemas/FinanceObject.h"
#include "api/schema/Schemas/FinanceOperation.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/FinanceOverview.h"
#include "api/schema/Schemas/FinanceSource.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"

// The money records of the assistant's cards: which account, category and
// object an amount goes to, and the one call that records it.

namespace assistant_money_recording {

using Components::Schemas::AiMoney;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;
using Components::Schemas::FinanceOverview;

constexpr int operationsRead = 50;

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The first account that is not archived and holds the asset.
std::optional<QString> accountFor(const FinanceOverview& overview, const QString& asset)
{
    for (const auto& account : overview.accounts) {
        if (account.archived)
            continue;
        for (const auto& held : account.assets) {
            if (sameText(held.code, asset))
                return account.id;
        }
    }
    return std::nullopt;
}

// The id of the overview's record with that id, else with that name.
template <class Record>
std::optional<QString> found(const QList<Record>& records, const std::optional<QString>& id,
                             const std::optional<QString>& name)
{
    for (const Record& record : records) {
        if (id && record.id == *id)
            return record.id;
    }
    for (const Record& record : records) {
        if (name && sameText(record.name, *name))
            return record.id;
    }
    return std::nullopt;
}

bool named(const std::optional<QString>& name)
{
    return name && !name->trimmed().isEmpty();
}

QCoro::Task<std::optional<QString>> categoryFor(AiMoney money, FinanceOverview overview, ZazorClient client)
{
    const std::optional<QString> known = found(overview.categories, money.categoryId, money.categoryName);
    if (known || !named(money.categoryName))
        co_return known;
    Components::Schemas::CreateFinanceCategoryBody body;
    body.name = money.categoryName->trimmed();
    body.kind = money.kind == AiMoney::KindPayload::income
                    ? Components::Schemas::CreateFinanceCategoryBody::KindPayload::income
                    : Components::Schemas::CreateFinanceCategoryBody::KindPayload::expense;
    const Components::Schemas::FinanceCategory created = co_await client.createFinanceCategory(body);
    co_return created.id;
}

QCoro::Task<std::optional<QString>> objectFor(AiMoney money, FinanceOverview overview, ZazorClient client)
{
    const std::optional<QString> known = found(overview.objects, money.objectId, money.objectName);
    if (known || !named(money.objectName))
        co_return known;
    Components::Schemas::CreateFinanceObjectBody body;
    body.name = money.objectName->trimmed();
    body.kind = Components::Schemas::CreateFinanceObjectBody::KindPayload::other;
    const Components::Schemas::FinanceObject created = co_await client.createFinanceObject(body);
    co_return created.id;
}

FinanceOperationStatus statusOf(const AiMoney& money)
{
    return money.status == AiMoney::StatusPayload::actual ? FinanceOperationStatus::actual
                                                          : FinanceOperationStatus::planned;
}

// Both without occurrence, or the same whole second.
bool sameOccurrence(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->toSecsSinceEpoch() == b->toSecsSinceEpoch();
}

}  // namespace assistant_money_recording

namespace AssistantMoney {

namespace recording = assistant_money_recording;

QString sourceKey(const QString& itemId, const std::optional<QDateTime>& occurrence,
                  Components::Schemas::AiMoney::StatusPayload status)
{
    QString key = QStringLiteral("vovuvado:item:") + itemId;
    if (occurrence)
        key += u':' + QString::number(occurrence->toSecsSinceEpoch());
    return key + u':' + toRaw(status);
}

QCoro::Task<Outcome> recordDraft(Components::Schemas::AiMoney money, std::optional<QString> itemId,
                                 std::optional<QDateTime> occurrence, QDateTime at, QString note,
                                 Components::Schemas::FinanceOverview overview, ZazorClient client)
{
    if (!money.amount)
        co_return Outcome::noAmount;
    const std::optional<QString> account = recording::accountFor(overview, money.asset);
    if (!account)
        co_return Outcome::noAccount;
    const std::optional<QString> category = co_await recording::categoryFor(money, overview, client);
    const std::optional<QString> object = co_await recording::objectFor(money, overview, client);

    FinanceOperationDraft draft;
    draft.kind = money.kind == Components::Schemas::AiMoney::KindPayload::income
                     ? Components::Schemas::FinanceOperationKind::income
                     : Components::Schemas::FinanceOperationKind::expense;
    draft.status = recording::statusOf(money);
    draft.at = at;
    draft.from = FinanceLeg{*account, money.asset, *money.amount};
    draft.categoryId = category;
    if (object)
        draft.objectIds.append(*object);
    draft.note = note;
    std::optional<QString> key;
    if (itemId) {
        draft.itemId = itemId;
        draft.itemOccurrence = occurrence;
        key = sourceKey(*itemId, occurrence, money.status);
    }
    co_await client.createFinanceOperation(draft, std::nullopt, key, Components::Schemas::FinanceSource::vovuvado,
                                           false);
    co_return Outcome::recorded;
}

QCoro::Task<Outcome> recordFact(Components::Schemas::AiMoney money, QString itemId,
                                std::optional<QDateTime> occurrence, QString title,
                                Components::Schemas::FinanceOverview overview, ZazorClient client, QDateTime now)
{
    if (!money.amount)
        co_return Outcome::noAmount;
    FinanceOperationsQuery query;
    query.itemId = itemId;
    query.limit = recording::operationsRead;
    const Components::Schemas::FinanceOperationPage page = co_await client.financeOperations(query);
    std::optional<Components::Schemas::FinanceOperation> planned;
    for (const Components::Schemas::FinanceOperation& operation : page.items) {
        if (!recording::sameOccurrence(operation.itemOccurrence, occurrence))
            continue;
        if (operation.status == Components::Schemas::FinanceOperationStatus::actual)
            co_return Outcome::recorded;
        if (!planned)
            planned = operation;
    }
    const std::optional<QString> account = recording::accountFor(overview, money.asset);
    if (!account)
        co_return Outcome::noAccount;
    if (planned) {
        Components::Schemas::UpdateFinanceOperationBody change;
        change.expectedVersion = planned->version;
        change.status = Components::Schemas::FinanceOperationStatus::actual;
        change.from = Components::Schemas::UpdateFinanceOperationBody::FromPayload{*account, money.asset, *money.amount};
        co_await client.updateFinanceOperation(planned->id, change);
        co_return Outcome::recorded;
    }
    const std::optional<QString> item = itemId;
    co_return co_await recordDraft(money, item, occurrence, now, title, overview, client);
}

}  // namespace AssistantMoney
