/*
 * Records the assistant's money through the client, either as a new operation or by turning a
 * planned one into the actual one. Both public recorders check the amount first and share
 * `create`, which settles the category and objects before it creates the operation. The overview
 * passed in is the sole source for matching accounts, categories and objects, and it is not
 * refreshed here. Client calls are awaited one at a time, and their exceptions are left to the
 * caller.
 */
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

// The calls that record the money of the assistant's cards.

namespace assistant_money_recording {

using Components::Schemas::AiMoney;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationStatus;

// The page limit for the read in `recordFact`. Both the check for an existing fact and the search
// for a plan work from that one page.
constexpr int operationsRead = 50;

// The name without white space or line breaks at its ends; none when empty.
std::optional<QString> nameOf(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    // A name of white space alone counts as no name, so nothing is looked up or created for it.
    const QString trimmed = name->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// `lowered` must already be in lower case; callers lower it once before their loop instead of on
// each comparison.
bool sameName(const QString& a, const QString& lowered)
{
    return a.toLower() == lowered;
}

FinanceCategory::KindPayload categoryKind(const AiMoney& money)
{
    return money.kind == AiMoney::KindPayload::income ? FinanceCategory::KindPayload::income
                                                      : FinanceCategory::KindPayload::expense;
}

// The parameters are taken by value because a coroutine keeps its own copies across `co_await`,
// while a reference could outlive what it points to.
QCoro::Task<std::optional<QString>> categoryFor(AiMoney money, Components::Schemas::FinanceOverview overview,
                                                ZazorClient client)
{
    // An id wins over a name and is passed on without a look in the overview.
    if (money.categoryId)
        co_return money.categoryId;
    const std::optional<QString> name = nameOf(money.categoryName);
    if (!name)
        co_return std::nullopt;
    const QString lowered = name->toLower();
    for (const FinanceCategory& category : overview.categories) {
        // The kind must match as well as the name: for income named "Gifts", an expense category
        // "gifts" is passed over and a new income category is created.
        if (category.kind == categoryKind(money) && sameName(category.name, lowered))
            co_return category.id;
    }
    Components::Schemas::CreateFinanceCategoryBody body;
    body.name = *name;
    body.kind = money.kind == AiMoney::KindPayload::income
                    ? Components::Schemas::CreateFinanceCategoryBody::KindPayload::income
                    : Components::Schemas::CreateFinanceCategoryBody::KindPayload::expense;
    // The new category is not added to the overview, so a caller recording several monies with the
    // same new name needs a fresh overview in between for the second to find it.
    const FinanceCategory created = co_await client.createFinanceCategory(body);
    co_return created.id;
}

QCoro::Task<QList<QString>> objectsFor(AiMoney money, Components::Schemas::FinanceOverview overview,
                                       ZazorClient client)
{
    if (money.objectId)
        co_return QList<QString>{*money.objectId};
    const std::optional<QString> name = nameOf(money.objectName);
    if (!name)
        co_return QList<QString>{};
    const QString lowered = name->toLower();
    for (const auto& object : overview.objects) {
        // Objects are matched by name alone; unlike categories, their kind plays no part, and a
        // new one is given the kind `other`.
        if (sameName(object.name, lowered))
            co_return QList<QString>{object.id};
    }
    Components::Schemas::CreateFinanceObjectBody body;
    body.name = *name;
    body.kind = Components::Schemas::CreateFinanceObjectBody::KindPayload::other;
    const Components::Schemas::FinanceObject created = co_await client.createFinanceObject(body);
    co_return QList<QString>{created.id};
}

FinanceOperationStatus statusOf(AiMoney::StatusPayload status)
{
    // Any status other than `actual` is recorded as planned.
    return status == AiMoney::StatusPayload::actual ? FinanceOperationStatus::actual : FinanceOperationStatus::planned;
}

// Creates the operation of the money from the chosen account.
QCoro::Task<AssistantMoney::Outcome> create(AiMoney money, AssistantMoney::AccountChoice choice,
                                            AiMoney::StatusPayload status, std::optional<QString> itemId,
                                            std::optional<QDateTime> occurrence, QDateTime at,
                                            std::optional<QString> note,
                                            Components::Schemas::FinanceOverview overview, ZazorClient client)
{
    // The operation needs these ids, so the links come first. If creating the operation then
    // fails, a category or object just created is not removed here.
    const AssistantMoney::Links links = co_await AssistantMoney::resolveLinks(money, overview, client);
    FinanceOperationDraft draft;
    draft.kind = money.kind == AiMoney::KindPayload::income ? Components::Schemas::FinanceOperationKind::income
                                                            : Components::Schemas::FinanceOperationKind::expense;
    draft.status = statusOf(status);
    draft.at = at;
    // The amount is read without a check, so callers must have answered `noAmount` already. The
    // asset is the code the chosen account holds, which may differ from `money.asset`.
    draft.from = FinanceLeg{choice.account.id, choice.asset, *money.amount};
    draft.categoryId = links.categoryId;
    draft.objectIds = links.objectIds;
    draft.note = note;
    std::optional<QString> key;
    // Without an item id the operation gets no item, no occurrence and no source key.
    if (itemId) {
        draft.itemId = itemId;
        draft.itemOccurrence = occurrence;
        // The status is part of the key, so a plan and a fact created for the same occurrence
        // carry different keys.
        key = AssistantMoney::sourceKey(*itemId, occurrence, status);
    }
    co_await client.createFinanceOperation(draft, std::nullopt, key, Components::Schemas::FinanceSource::vovuvado,
                                           false);
    co_return AssistantMoney::Outcome::recorded;
}

// The planned operation to turn into the fact: of the same occurrence,
// else a plan of the task as a whole.
std::optional<FinanceOperation> candidateOf(const QList<FinanceOperation>& operations,
                                            const std::optional<QDateTime>& occurrence)
{
    // The whole list is searched for the exact occurrence first, so such a plan wins even when a
    // plan of the whole task comes earlier. A plan tied to a different occurrence is not picked by
    // either loop.
    for (const FinanceOperation& operation : operations) {
        if (operation.status == FinanceOperationStatus::planned && AssistantMoney::sameOccurrence(operation, occurrence))
            return operation;
    }
    for (const FinanceOperation& operation : operations) {
        if (operation.status == FinanceOperationStatus::planned && !operation.itemOccurrence)
            return operation;
    }
    return std::nullopt;
}

}  // namespace assistant_money_recording

namespace AssistantMoney {

namespace recording = assistant_money_recording;

QString sourceKey(const QString& itemId, const std::optional<QDateTime>& occurrence,
                  Components::Schemas::AiMoney::StatusPayload status)
{
    QString key = QStringLiteral("vovuvado:item:") + itemId;
    // For item "42" at half a second past midnight UTC on 2 January 1970, an actual money gives
    // "vovuvado:item:42:86400:actual"; without an occurrence it gives "vovuvado:item:42:actual".
    if (occurrence)
        key += u':' + QString::number(wholeSeconds(*occurrence));
    return key + u':' + toRaw(status);
}

QCoro::Task<Links> resolveLinks(Components::Schemas::AiMoney money, Components::Schemas::FinanceOverview overview,
                                ZazorClient client)
{
    Links links;
    // Awaited before the objects, so when the category call fails no object has been created.
    links.categoryId = co_await recording::categoryFor(money, overview, client);
    links.objectIds = co_await recording::objectsFor(money, overview, client);
    co_return links;
}

QCoro::Task<Outcome> recordDraft(Components::Schemas::AiMoney money, std::optional<QString> itemId,
                                 std::optional<QDateTime> occurrence, QDateTime at, QString note,
                                 Components::Schemas::FinanceOverview overview, ZazorClient client)
{
    // The amount and the account are both checked before any call, so money that cannot be
    // recorded leaves no new category or object behind.
    if (!money.amount)
        co_return Outcome::noAmount;
    const std::optional<AccountChoice> choice = account(money.asset, overview.accounts);
    if (!choice)
        co_return Outcome::noAccount;
    // The occurrence is dropped when there is no item id, since it has a meaning only together
    // with its item.
    co_return co_await recording::create(money, *choice, money.status, itemId, itemId ? occurrence : std::nullopt,
                                         at, note, overview, client);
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
    // This check must come before the search for a plan: otherwise reporting the same fact twice
    // could turn a remaining plan of the task into a second actual operation.
    for (const auto& operation : page.items) {
        if (operation.status == Components::Schemas::FinanceOperationStatus::actual
            && sameOccurrence(operation, occurrence))
            co_return Outcome::recorded;
    }
    const std::optional<Components::Schemas::FinanceOperation> candidate = recording::candidateOf(page.items, occurrence);
    if (!candidate) {
        // An account is looked up only now, because a plan found above may bring its own.
        const std::optional<AccountChoice> choice = account(money.asset, overview.accounts);
        if (!choice)
            co_return Outcome::noAccount;
        // The status is `actual` whatever `money.status` says, and the title becomes the note.
        co_return co_await recording::create(money, *choice, Components::Schemas::AiMoney::StatusPayload::actual,
                                             itemId, occurrence, now, title, overview, client);
    }
    QString accountId = candidate->from.accountId;
    QString asset = candidate->from.asset;
    // The plan keeps its own account while the asset is the same. Codes are compared exactly, so a
    // plan held under another code of the same symbol also has its account chosen afresh.
    if (asset != money.asset) {
        const std::optional<AccountChoice> choice = account(money.asset, overview.accounts);
        if (!choice)
            co_return Outcome::noAccount;
        accountId = choice->account.id;
        asset = choice->asset;
    }
    Components::Schemas::UpdateFinanceOperationBody change;
    // The version comes from the page just read, so it names the state of the plan that this
    // change was worked out from.
    change.expectedVersion = candidate->version;
    change.status = Components::Schemas::FinanceOperationStatus::actual;
    change.at = now;
    // The amount comes from the money, not the plan, so a plan of 1000 paid as 1200 becomes an
    // actual 1200. The category, objects and note are not set in this change; `title` and the
    // overview's categories serve new operations only.
    change.from = Components::Schemas::UpdateFinanceOperationBody::FromPayload{accountId, asset, *money.amount};
    // A plan of the whole task has no occurrence yet. Setting it here lets a later `recordFact`
    // for the same occurrence recognise this operation as already actual.
    change.itemOccurrence = occurrence;
    co_await client.updateFinanceOperation(candidate->id, change);
    co_return Outcome::recorded;
}

}  // namespace AssistantMoney
