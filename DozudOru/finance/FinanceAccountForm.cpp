/*
 * Holds the account form's values and turns them into what is sent. prepared() fills it from an
 * account or with defaults, the setters cut text to its limits as it is typed, and request()
 * checks the fields and yields a creation body, a patch or an error text. The stored account
 * decides between creation and patch, and is also what share and cards are compared with.
 */
#include "DozudOru/finance/FinanceAccountForm.h"

#include "ZazorKit/finance/FinanceAutoRecord.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"
#include "api/records/ObjectID.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QSet>

using Components::Schemas::CreateFinanceAccountBody;
using Components::Schemas::FinanceInstitution;
using Components::Schemas::FinanceOverview;

FinanceAccountForm FinanceAccountForm::prepared(std::optional<Account> account, const std::optional<QString>& baseAsset)
{
    FinanceAccountForm form;
    // A new account starts with one row with an empty opening balance. The base asset is used if
    // known.
    if (!account) {
        form.assets.append({QUuid::createUuid(), baseAsset.value_or(QStringLiteral("RUB")), QString()});
        return form;
    }
    form.name = account->name;
    form.kind = account->kind;
    form.institutionId = account->institutionId;
    // Each row gets a fresh id that is not part of what is sent; the sheet uses it to find a row
    // again after the list has changed. The stored amount becomes text in the decimals of its
    // asset.
    for (const auto& asset : account->assets)
        form.assets.append({QUuid::createUuid(), asset.code, Money::amountText(asset.opening, asset.code)});
    // An empty string stands for "not shared" throughout the form.
    form.shareId = account->shareId.value_or(QString());
    form.cards = account->cards.value_or(QList<QString>()).join(QStringLiteral(", "));
    // Moved last: the fields above are still read from it.
    form.account = std::move(account);
    return form;
}

QList<FinanceInstitution> FinanceAccountForm::institutionOptions(const std::optional<FinanceOverview>& overview) const
{
    QList<FinanceInstitution> options;
    if (!overview)
        return options;
    const QString q = GraphemeText::lowerCase(GraphemeText::spacesTrimmed(query));
    for (const FinanceInstitution& institution : overview->institutions) {
        bool keep = false;
        // A query searches the whole catalogue and ignores the kind, so a bank can be found for a
        // crypto account too. Without one, crypto gets the institutions that are not banks, and
        // other kinds get banks only.
        if (!q.isEmpty())
            keep = GraphemeText::lowerCase(institution.name).contains(q);
        else if (kind == Kind::crypto)
            keep = institution.kind != FinanceInstitution::KindPayload::bank;
        else
            keep = institution.kind == FinanceInstitution::KindPayload::bank;
        if (keep)
            options.append(institution);
        // The limit is tested after the append, so the list ends at the eighth match in catalogue
        // order.
        if (options.size() == chipLimit)
            break;
    }
    return options;
}

void FinanceAccountForm::chooseInstitution(const Institution& institution)
{
    institutionId = institution.id;
    // A name already typed is kept; only a blank one is filled from the institution.
    if (GraphemeText::spacesTrimmed(name).isEmpty())
        name = institution.name;
}

void FinanceAccountForm::setName(const QString& text)
{
    name = GraphemeText::firstCharacters(text, nameLimit);
}

void FinanceAccountForm::setCards(const QString& text)
{
    cards = GraphemeText::firstCharacters(text, cardsLimit);
}

void FinanceAccountForm::setCode(qsizetype row, const QString& text)
{
    // A row out of range is ignored, which lets the sheet pass -1 for a row that is gone. Upper
    // case comes before the cut because it can lengthen the text: "ß" becomes "SS".
    if (row >= 0 && row < assets.size())
        assets[row].code = GraphemeText::firstCharacters(text.toUpper(), codeLimit);
}

bool FinanceAccountForm::canAddAsset() const
{
    // A crypto account can always grow up to the row limit. Other kinds can only once they hold
    // two assets: a card with one row gets no further row, while one loaded with two may go on to
    // 30.
    return (kind == Kind::crypto || assets.size() >= 2) && assets.size() < rowLimit;
}

void FinanceAccountForm::addAsset()
{
    if (canAddAsset())
        assets.append(AssetRow{});
}

// Checks run in a fixed order, asset rows, then name, then cards, and the first failure returns
// its text at once. The form is not changed, so a refused save can be corrected and tried again.
FinanceAccountForm::Request FinanceAccountForm::request(const QDateTime& now) const
{
    QList<FinanceAccountPatch::Asset> rows;
    QSet<QString> seen;
    for (const AssetRow& row : assets) {
        const QString code = GraphemeText::spacesTrimmed(row.code).toUpper();
        // The code is checked first because the balance is read in that asset's decimals.
        const std::optional<QString> opening =
            Money::isAssetCode(code) ? Money::readSigned(row.opening, code) : std::nullopt;
        // Codes are compared trimmed and in upper case, so " usd" and "USD" count as the same
        // asset and are refused.
        if (!opening || seen.contains(code))
            return L10n::Finance::Errors::invalid();
        seen.insert(code);
        rows.append({code, *opening});
    }
    const QString trimmed = GraphemeText::spacesTrimmed(name);
    if (trimmed.isEmpty())
        return L10n::Finance::Errors::invalid();
    const std::optional<QStringList> cardList = FinanceAutoRecord::cards(cards);
    // No value means the text could not be read as cards; an empty list is a valid answer and
    // means there are none.
    if (!cardList)
        return L10n::Finance::Auto::cardsInvalid();

    if (!account) {
        CreateFinanceAccountBody body;
        // The id is made on this side, from the given time, and sent with the body.
        body.id = ObjectID::make(now);
        body.name = trimmed;
        body.kind = kind;
        body.institutionId = institutionId;
        for (const auto& row : rows)
            body.assets.append({row.code, row.opening});
        if (!shareId.isEmpty())
            body.shareId = shareId;
        if (!cardList->isEmpty())
            body.cards = *cardList;
        return body;
    }
    // Every field is given to the patch as it is made: a patch changed
    // afterwards makes g++ take its old fields for uninitialised.
    const Patch<QString> share = shareId == account->shareId.value_or(QString()) ? Patch<QString>::unchanged()
                                 : shareId.isEmpty()                             ? Patch<QString>::clear()
                                                                                 : Patch<QString>::set(shareId);
    // Compared as parsed lists, so a change in spacing alone sends nothing if it parses the same.
    // Removing the last card gives an empty list that differs from the stored one, and that list
    // is sent.
    const std::optional<QStringList> changedCards =
        *cardList != account->cards.value_or(QList<QString>()) ? cardList : std::nullopt;
    // The kind is not passed, in keeping with the sheet, which hides that choice for an existing
    // account. Name, institution and assets are given whether changed or not; an absent
    // institution is sent as a clear.
    return FinanceAccountPatch(account->version, trimmed,
                               institutionId ? Patch<QString>::set(*institutionId) : Patch<QString>::clear(), rows,
                               std::nullopt, share, changedCards);
}

FinanceAccountPatch FinanceAccountForm::archivePatch() const
{
    // Only the version and the archived flag are set here, so edits still unsaved in the form do
    // not go along. Without an account the version is 0 and the flag true.
    FinanceAccountPatch patch(account ? account->version : 0);
    patch.archived = !(account && account->archived);
    return patch;
}
