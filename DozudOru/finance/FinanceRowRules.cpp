/*
 * Decides the words, amounts and tones of operation rows. Saved operations and entries waiting to
 * be sent are both reduced to the same few fields, so one title rule serves both. Ids are resolved
 * against the overview passed in, and an id that is not found there yields an empty text or no
 * piece at all, never an error. The functions keep no state, so the same input gives the same
 * text.
 */
#include "DozudOru/finance/FinanceRowRules.h"

#include "DozudOru/finance/FinanceText.h"
#include "ZazorKit/finance/Money.h"
#include "l10n/generated/Finance.h"

using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;
using Components::Schemas::FinanceOverview;
using Components::Schemas::FinanceSource;

namespace finance_row_rules {

const QString dot = QStringLiteral(" · ");
const QString arrow = QStringLiteral(" → ");

template <typename T>
const T* find(const QList<T>& records, const QString& id)
{
    // A plain walk through the list. The pointer returned leads into that list and is good only
    // while the overview lives unchanged.
    for (const T& record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

}  // namespace finance_row_rules

QString FinanceRowRules::accountName(const FinanceOverview& overview, const QString& id)
{
    const auto* account = finance_row_rules::find(overview.accounts, id);
    return account ? account->name : QString();
}

std::optional<QString> FinanceRowRules::categoryName(const FinanceOverview& overview, const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    const auto* category = finance_row_rules::find(overview.categories, *id);
    return category ? std::optional<QString>(category->name) : std::nullopt;
}

QString FinanceRowRules::title(FinanceOperationKind kind, const QString& fromAccount,
                               const std::optional<QString>& toAccount, const std::optional<QString>& note,
                               const std::optional<QString>& categoryId, const FinanceOverview& overview)
{
    // Transfers are settled first, so a transfer's note never becomes its title. With no second
    // account the arrow stays and the text after it is empty.
    if (kind == FinanceOperationKind::transfer)
        return accountName(overview, fromAccount) + finance_row_rules::arrow +
               (toAccount ? accountName(overview, *toAccount) : QString());
    if (note)
        return *note;
    // Reached only without a note. An id that the overview does not know gives no name, and the
    // title falls through to the fallback below.
    if (const std::optional<QString> category = categoryName(overview, categoryId))
        return *category;
    return kind == FinanceOperationKind::income ? L10n::Finance::Kinds::income() : L10n::Finance::noCategory();
}

QString FinanceRowRules::title(const FinanceOperation& operation, const FinanceOverview& overview)
{
    return title(operation.kind, operation.from.accountId,
                 operation.to ? std::optional<QString>(operation.to->accountId) : std::nullopt, operation.note,
                 operation.categoryId, overview);
}

QString FinanceRowRules::title(const FinanceOutbox::Entry& entry, const FinanceOverview& overview)
{
    // The draft carries the same fields as a saved operation, so the row's title follows the same
    // rule before and after sending.
    const FinanceOperationDraft& draft = entry.draft;
    return title(draft.kind, draft.from.accountId,
                 draft.to ? std::optional<QString>(draft.to->accountId) : std::nullopt, draft.note, draft.categoryId,
                 overview);
}

std::optional<QString> FinanceRowRules::sourceText(FinanceSource source)
{
    switch (source) {
    case FinanceSource::_import: return L10n::Finance::Source::import_();
    case FinanceSource::wallet: return L10n::Finance::Source::wallet();
    case FinanceSource::bankPush: return L10n::Finance::Source::bankPush();
    // These two sources get no text, so callers add no piece for them.
    case FinanceSource::manual:
    case FinanceSource::vovuvado: break;
    }
    return std::nullopt;
}

QString FinanceRowRules::meta(const FinanceOperation& operation, const FinanceOverview& overview)
{
    const bool transfer = operation.kind == FinanceOperationKind::transfer;
    QStringList pieces;
    if (transfer) {
        pieces.append(L10n::Finance::Kinds::transfer());
    } else if (operation.note) {
        // The category is named here only beside a note. Without one the title already shows the
        // category, and it would stand in the row twice.
        if (const std::optional<QString> category = categoryName(overview, operation.categoryId))
            pieces.append(*category);
    }
    if (!operation.objectIds.isEmpty()) {
        // Only the first object is named, even when the operation has several; an unknown id adds
        // nothing.
        if (const auto* object = finance_row_rules::find(overview.objects, operation.objectIds.first()))
            pieces.append(object->name);
    }
    // A transfer's accounts already stand in its title. For the rest, the order is category,
    // object, account, day and source.
    if (!transfer) {
        if (const auto* account = finance_row_rules::find(overview.accounts, operation.from.accountId))
            pieces.append(account->name);
    }
    pieces.append(FinanceText::formatFinanceDay(operation.at));
    if (const std::optional<QString> source = sourceText(operation.source))
        pieces.append(*source);
    QString line = pieces.join(finance_row_rules::dot);
    // The planned amount is shown in the asset of the from leg, and stands last, after the source.
    if (operation.plannedAmount)
        line += finance_row_rules::dot +
                L10n::Finance::factOf(FinanceText::formatFinanceAmount(*operation.plannedAmount, operation.from.asset));
    return line;
}

FinanceRowRules::Amount FinanceRowRules::amount(FinanceOperationKind kind, const QString& minorText, const QString& asset)
{
    // A text that cannot be read as minor units counts as zero, so the row still gets an amount.
    const Money::Amount value = Money::minor(minorText).value_or(0);
    switch (kind) {
    case FinanceOperationKind::expense:
        // An expense stored as 1500 is shown as -1500 minor units. Negating the lowest value would
        // overflow, so that one is passed on unchanged.
        return {FinanceText::formatFinanceMinor(value == Money::minAmount ? value : -value, asset), Tone::text};
    // The last argument asks for the plus sign in front of an income.
    case FinanceOperationKind::income: return {FinanceText::formatFinanceMinor(value, asset, true), Tone::success};
    case FinanceOperationKind::transfer: break;
    }
    return {FinanceText::formatFinanceMinor(value, asset), Tone::muted};
}

QString FinanceRowRules::pendingStatus(const FinanceOutbox::Entry& entry)
{
    // A failure takes the place of the whole text; the source is named only while the entry waits.
    if (entry.failure)
        return *entry.failure;
    QString text = L10n::Finance::Pending::waiting();
    if (entry.source) {
        if (const std::optional<QString> source = sourceText(*entry.source))
            text += finance_row_rules::dot + *source;
    }
    return text;
}
