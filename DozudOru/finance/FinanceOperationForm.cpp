/*
 * Keeps the fields of a money operation that is being made or edited and turns them into a draft
 * to send. A form starts in prepared(), from an existing operation or from the first offered
 * accounts, and is then changed field by field. Amounts stay as typed text and are read again on
 * each use, in the asset chosen at that moment. An amount that cannot be read becomes an empty
 * string in draft(), so problem() has to be asked first. Accounts, routes and shares are passed in
 * as Inputs with each call and are not stored in the form.
 */
#include "DozudOru/finance/FinanceOperationForm.h"

#include "ZazorKit/finance/FinanceMath.h"
#include "ZazorKit/finance/Money.h"
#include "ZazorKit/text/Graphemes.h"
#include "l10n/generated/Finance.h"

using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationStatus;
// Named apart from the finance screen's route installer (FinanceRoute).
using RouteRecord = Components::Schemas::FinanceRoute;

namespace finance_operation_form {

// Spaces and tabs only: a line break is not blank here.
QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString firstAsset(const std::optional<FinanceOperationForm::Account>& account, const QString& fallback)
{
    return account && !account->assets.isEmpty() ? account->assets.first().code : fallback;
}

}  // namespace finance_operation_form

// Archived accounts are left out unless the edited operation moves money from or to them; without
// that exception its own account would be missing from the choice.
QList<FinanceOperationForm::Account> FinanceOperationForm::accounts(const Inputs& inputs) const
{
    QList<Account> offered;
    if (!inputs.overview)
        return offered;
    for (const Account& account : inputs.overview->accounts) {
        const bool used = operation && (account.id == operation->from.accountId ||
                                        (operation->to && account.id == operation->to->accountId));
        if (!account.archived || used)
            offered.append(account);
    }
    return offered;
}

// Searches the offered accounts only, so an archived account the operation does not use gives
// nothing, just like an unknown or empty id.
std::optional<FinanceOperationForm::Account> FinanceOperationForm::account(const Inputs& inputs, const QString& id) const
{
    if (id.isEmpty())
        return std::nullopt;
    for (const Account& account : accounts(inputs)) {
        if (account.id == id)
            return account;
    }
    return std::nullopt;
}

std::optional<QString> FinanceOperationForm::accountShareId(const Inputs& inputs) const
{
    const std::optional<Account> from = account(inputs, accountId);
    if (!from || !from->shareId)
        return std::nullopt;
    // The account's share counts only while it is in the active list; otherwise the account is
    // treated as not shared.
    for (const auto& share : inputs.activeShares) {
        if (share.id == *from->shareId)
            return share.id;
    }
    return std::nullopt;
}

QList<RouteRecord> FinanceOperationForm::routes(const Inputs& inputs) const
{
    QList<RouteRecord> offered;
    for (const RouteRecord& route : inputs.routes) {
        // An archived route stays on offer only while it is the selected one.
        if (!route.archived || route.id == routeId)
            offered.append(route);
    }
    return offered;
}

FinanceOperationForm FinanceOperationForm::prepared(const Inputs& inputs, std::optional<FinanceOperation> edited,
                                                    Kind initialKind, const QDateTime& now)
{
    using finance_operation_form::firstAsset;
    FinanceOperationForm form;
    form.operation = std::move(edited);
    form.day = now;
    // Has to follow the assignment of form.operation, because accounts() uses it to decide which
    // archived accounts to keep.
    const QList<Account> offered = form.accounts(inputs);
    const std::optional<Account> first = offered.isEmpty() ? std::nullopt : std::optional(offered.first());
    const FinanceOperation* op = form.operation ? &*form.operation : nullptr;
    const QString source = op ? op->from.accountId : (first ? first->id : QString());
    std::optional<Account> other;
    // The other side starts as the first offered account that is not the source. With accounts A
    // and B and source A it is B; with A alone it stays empty.
    for (const Account& account : offered) {
        if (account.id != source) {
            other = account;
            break;
        }
    }
    form.kind = op ? op->kind : initialKind;
    form.accountId = op ? op->from.accountId : (first ? first->id : QString());
    form.asset = op ? op->from.asset : firstAsset(first, fallbackAsset);
    form.feeAccountId = first ? first->id : QString();
    form.toId = other ? other->id : QString();
    form.toAsset = firstAsset(other, fallbackAsset);
    // A new operation is complete with these defaults. What follows replaces them with the values
    // of the edited one.
    if (!op)
        return form;
    form.amount = Money::amountText(op->from.amount, op->from.asset);
    form.planned = op->status == FinanceOperationStatus::planned;
    form.categoryId = op->categoryId.value_or(QString());
    form.objectId = op->objectIds.isEmpty() ? QString() : op->objectIds.first();
    form.day = op->at;
    form.note = op->note.value_or(QString());
    form.routeId = op->routeId.value_or(QString());
    if (op->original) {
        form.originalAsset = op->original->asset;
        form.originalAmount = Money::amountText(op->original->amount, op->original->asset);
    }
    if (op->to) {
        form.toId = op->to->accountId;
        form.toAsset = op->to->asset;
        form.toAmount = Money::amountText(op->to->amount, op->to->asset);
    }
    // An edited operation without a fee starts with its paying account here, not with the first
    // offered account set above.
    form.feeAccountId = op->fee ? op->fee->accountId : op->from.accountId;
    if (op->fee)
        form.fee = Money::amountText(op->fee->amount, op->fee->asset);
    form.shareId = op->shareId.value_or(QString());
    return form;
}

std::optional<QString> FinanceOperationForm::amountMinor() const
{
    return Money::readAmount(amount, asset);
}

std::optional<QString> FinanceOperationForm::toAmountMinor() const
{
    if (kind != Kind::transfer)
        return std::nullopt;
    // Within one asset an empty received amount means that all of it arrives: 100 sent with the
    // field left blank gives 100 received. Between two assets the amount has to be typed, as it
    // cannot be derived from the one sent.
    if (toAsset == asset && finance_operation_form::trimmed(toAmount).isEmpty())
        return amountMinor();
    return Money::readAmount(toAmount, toAsset);
}

QString FinanceOperationForm::feeAsset(const Inputs& inputs) const
{
    // The asset of a fee already recorded comes first, then the first asset of the fee account,
    // then the asset of the operation itself.
    if (operation && operation->fee)
        return operation->fee->asset;
    return finance_operation_form::firstAsset(account(inputs, feeAccountId), asset);
}

std::optional<QString> FinanceOperationForm::feeMinor(const Inputs& inputs) const
{
    // No value can mean either no fee or a fee that cannot be read; problem() tells them apart by
    // looking at the typed text.
    if (kind != Kind::transfer || finance_operation_form::trimmed(fee).isEmpty())
        return std::nullopt;
    return Money::readAmount(fee, feeAsset(inputs));
}

std::optional<QString> FinanceOperationForm::originalMinor() const
{
    // Cleaned in the same way as in draft(), so the amount is read in the very code that is sent:
    // " usd" becomes "USD".
    const QString code = finance_operation_form::trimmed(originalAsset).toUpper();
    if (kind != Kind::expense || code.isEmpty() || finance_operation_form::trimmed(originalAmount).isEmpty())
        return std::nullopt;
    return Money::readAmount(originalAmount, code);
}

std::optional<QString> FinanceOperationForm::rateText() const
{
    if (kind != Kind::transfer || toAsset == asset)
        return std::nullopt;
    const std::optional<QString> sent = amountMinor();
    const std::optional<QString> received = toAmountMinor();
    if (!sent || !received)
        return std::nullopt;
    // A rate that cannot be worked out is left empty instead of passing the exception on, so
    // draft() can still be built without it.
    try {
        return Money::impliedRate(*Money::minor(*sent), Money::decimals(asset), *Money::minor(*received),
                                  Money::decimals(toAsset), 8);
    } catch (...) {
        return std::nullopt;
    }
}

QList<FinanceOperationForm::BalanceRow> FinanceOperationForm::balancePreview(const Inputs& inputs) const
{
    const std::optional<QString> sent = amountMinor();
    const std::optional<QString> received = toAmountMinor();
    // Only a new transfer that takes place now is previewed. Both amounts must be readable, as
    // they are dereferenced below.
    if (operation || kind != Kind::transfer || planned || !sent || !received)
        return {};
    const std::optional<QString> feeText = feeMinor(inputs);
    // A fee that is missing or cannot be read counts as zero in the preview.
    const __int128 feeAmount = feeText ? Money::minor(*feeText).value_or(0) : 0;
    const QString chargedIn = feeAsset(inputs);
    const std::optional<Account> from = account(inputs, accountId);
    const std::optional<Account> to = account(inputs, toId);
    try {
        BalanceRow first{from ? from->name : QString(), asset, FinanceMath::balance(from, asset), 0};
        first.after = Money::subtract(first.before, *Money::minor(*sent));
        // The fee lowers a row only when both its account and its asset match. Sending 100 from a
        // balance of 1000 with a fee of 5 from the same account and asset leaves 895; a fee paid
        // from a third account changes neither row.
        if (feeAccountId == accountId && chargedIn == asset)
            first.after = Money::subtract(first.after, feeAmount);
        BalanceRow second{to ? to->name : QString(), toAsset, FinanceMath::balance(to, toAsset), 0};
        second.after = Money::add(second.before, *Money::minor(*received));
        if (feeAccountId == toId && chargedIn == toAsset)
            second.after = Money::subtract(second.after, feeAmount);
        return {first, second};
    } catch (...) {
        // Balances beyond what an amount can hold show no preview.
        return {};
    }
}

QDateTime FinanceOperationForm::operationTime(const QDateTime& now) const
{
    // Days are compared in local time, since the user picks a local day while the stored moment
    // may be in UTC.
    const QDate chosen = day.toLocalTime().date();
    // Leaving the day as it was keeps the exact original time, so editing a note does not move the
    // operation.
    if (operation && operation->at.toLocalTime().date() == chosen)
        return operation->at;
    if (chosen == now.toLocalTime().date())
        return now;
    // Another day has no time of its own and gets local noon: at UTC+3 that is 09:00 UTC. If the
    // local time is not valid, the chosen value is used unchanged.
    const QDateTime noon(chosen, QTime(12, 0));
    return noon.isValid() ? noon.toUTC() : day;
}

void FinanceOperationForm::chooseAccount(const Inputs& inputs, const QString& id)
{
    accountId = id;
    const std::optional<Account> chosen = account(inputs, id);
    // The asset follows the account, as the old one may not be held there. An account that is not
    // found or has no assets leaves it as it was.
    if (chosen && !chosen->assets.isEmpty())
        asset = chosen->assets.first().code;
}

void FinanceOperationForm::chooseToAccount(const Inputs& inputs, const QString& id)
{
    toId = id;
    const std::optional<Account> chosen = account(inputs, id);
    if (chosen && !chosen->assets.isEmpty())
        toAsset = chosen->assets.first().code;
}

void FinanceOperationForm::chooseKind(Kind chosen)
{
    kind = chosen;
    // Only the category is cleared. Target, fee and original amount stay in their fields and are
    // ignored by kind when read, so switching from transfer to expense and back brings the
    // transfer's values back.
    categoryId.clear();
}

void FinanceOperationForm::setOriginalAsset(const QString& text)
{
    // Upper case comes before the cut because it can lengthen the text, as "ß" becomes "SS"; the
    // other way round could exceed the limit.
    originalAsset = Graphemes::prefix(text.toUpper(), 24);
}

void FinanceOperationForm::setRouteName(const QString& text)
{
    routeName = Graphemes::prefix(text, 60);
}

void FinanceOperationForm::setNote(const QString& text)
{
    note = Graphemes::prefix(text, 500);
}

std::optional<QString> FinanceOperationForm::problem(const Inputs& inputs) const
{
    using finance_operation_form::trimmed;
    // The main amount is required, and so is the received one in a transfer. Fee and original
    // amount count as wrong only if something was typed: a blank fee passes, "abc" does not. An
    // original amount typed without an asset code fails too, since originalMinor() then has no
    // value.
    const bool failed = !amountMinor() || (kind == Kind::transfer && !toAmountMinor()) ||
                        (kind == Kind::transfer && !trimmed(fee).isEmpty() && !feeMinor(inputs)) ||
                        (kind == Kind::expense && !trimmed(originalAmount).isEmpty() && !originalMinor());
    if (failed)
        return L10n::Finance::Errors::amount();
    return std::nullopt;
}

bool FinanceOperationForm::waitsForRouteName() const
{
    return routeId == newRoute && newRouteName().isEmpty();
}

QString FinanceOperationForm::newRouteName() const
{
    return finance_operation_form::trimmed(routeName);
}

std::optional<QString> FinanceOperationForm::reusableRouteId() const
{
    // A route already made under the name now in the form is used again, so a repeated save need
    // not create a second one. Changing the name ends the match.
    if (createdRoute && createdRoute->name == newRouteName())
        return createdRoute->id;
    return std::nullopt;
}

FinanceOperationDraft FinanceOperationForm::draft(const Inputs& inputs, const std::optional<QString>& routeMade,
                                                  const QDateTime& now) const
{
    const bool transfer = kind == Kind::transfer;
    FinanceOperationDraft draft;
    draft.kind = kind;
    draft.status = planned ? FinanceOperationStatus::planned : FinanceOperationStatus::actual;
    draft.at = operationTime(now);
    draft.from = FinanceLeg{accountId, asset, amountMinor().value_or(QString())};
    if (transfer)
        draft.to = FinanceLeg{toId, toAsset, toAmountMinor().value_or(QString())};
    // Stays empty for anything but a transfer between two different assets; rateText() checks that
    // itself.
    draft.rate = rateText();
    if (const std::optional<QString> feeAmount = feeMinor(inputs))
        draft.fee = FinanceOperationDraft::Fee{feeAccountId, feeAsset(inputs), *feeAmount, std::nullopt};
    // Checked here because the object chosen for an expense stays in its field after a switch to
    // transfer.
    if (!transfer) {
        if (!categoryId.isEmpty())
            draft.categoryId = categoryId;
        if (!objectId.isEmpty())
            draft.objectIds = {objectId};
    }
    // QString::trimmed() also removes line breaks at both ends, unlike the helper above; those
    // inside the note stay.
    const QString cleanNote = note.trimmed();
    if (!cleanNote.isEmpty())
        draft.note = cleanNote;
    if (const std::optional<QString> original = originalMinor())
        draft.original = FinanceOperationDraft::Original{finance_operation_form::trimmed(originalAsset).toUpper(), *original};
    // A route made for this save comes before the selected one. The newRoute value only marks the
    // choice to create a route and must not be sent as an id.
    if (kind != Kind::income) {
        if (routeMade)
            draft.routeId = routeMade;
        else if (!routeId.isEmpty() && routeId != newRoute)
            draft.routeId = routeId;
    }
    // The share of the source account wins for each kind of operation. A share picked in the form
    // is used only for an expense from an account without an active share.
    if (const std::optional<QString> accountShare = accountShareId(inputs))
        draft.shareId = accountShare;
    else if (kind == Kind::expense && !shareId.isEmpty())
        draft.shareId = shareId;
    return draft;
}
