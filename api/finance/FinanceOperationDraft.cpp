/*
 * Converts an operation draft, its fee and its original amount to and from JSON. Writing is split
 * in two: commonJson gives the keys that creating and replacing share, and toJsonObject adds the
 * item link on top. The date form is passed down to both points in time, so text must be read with
 * the form it was written in.
 */
#include "api/finance/FinanceOperationDraft.h"

#include "api/client/Json.h"

using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;

namespace finance_operation_draft {

// Reads a required word as the enum E; the template lets kind and status share the one conversion
// through fromRaw.
template <class E> E wordOf(const JsonReader& r, const char* key)
{
    return r.word(key, [](const QString& text) { return Components::Schemas::fromRaw<E>(text); });
}

}  // namespace finance_operation_draft

FinanceOperationDraft::Fee FinanceOperationDraft::Fee::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Fee"));
    return {r.string("accountId"), r.string("asset"), r.string("amount"), r.optString("categoryId")};
}

// Encodes the category explicitly, since set would leave out an absent one.
QJsonValue FinanceOperationDraft::Fee::toJson() const
{
    return JsonWriter()
        .set("accountId", accountId)
        .set("asset", asset)
        .set("amount", amount)
        .set("categoryId", JsonWriter::encode(categoryId));
}

FinanceOperationDraft::Original FinanceOperationDraft::Original::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Original"));
    return {r.string("asset"), r.string("amount")};
}

QJsonValue FinanceOperationDraft::Original::toJson() const
{
    return JsonWriter().set("asset", asset).set("amount", amount);
}

// Leaves out the item link because the replace body is built from this object. A key added here
// reaches both the create and the replace body; one that must not be replaced belongs in
// toJsonObject.
QJsonObject FinanceOperationDraft::commonJson(FinanceDateForm dates) const
{
    // JsonWriter::encode of an optional writes null for none, which is
    // what these keys need; set() alone would leave them out.
    return JsonWriter()
        .set("kind", kind)
        .set("status", status)
        .set("at", FinanceDates::encode(at, dates))
        .set("from", from)
        .set("to", JsonWriter::encode(to))
        .set("rate", JsonWriter::encode(rate))
        .set("fee", JsonWriter::encode(fee))
        .set("categoryId", JsonWriter::encode(categoryId))
        .set("objectIds", objectIds)
        .set("note", JsonWriter::encode(note))
        .set("original", JsonWriter::encode(original))
        .set("routeId", JsonWriter::encode(routeId))
        .set("shareId", JsonWriter::encode(shareId))
        .object();
}

QJsonObject FinanceOperationDraft::toJsonObject(FinanceDateForm dates) const
{
    // Starts from the common object, so the two bodies cannot differ in the keys they share.
    JsonWriter writer(commonJson(dates));
    writer.set("itemId", JsonWriter::encode(itemId));
    // The date encoder takes a plain QDateTime, so the optional must be checked before it is
    // dereferenced. An operation with an item but no occurrence therefore has "itemId" and no
    // "itemOccurrence" key.
    if (itemOccurrence)
        writer.set("itemOccurrence", FinanceDates::encode(*itemOccurrence, dates));
    return writer.object();
}

FinanceOperationDraft FinanceOperationDraft::fromJson(const QJsonValue& value, FinanceDateForm dates)
{
    const JsonReader r(value, QStringLiteral("FinanceOperationDraft"));
    FinanceOperationDraft draft;
    draft.kind = finance_operation_draft::wordOf<FinanceOperationKind>(r, "kind");
    draft.status = finance_operation_draft::wordOf<FinanceOperationStatus>(r, "status");
    // Uses the caller's form, as the occurrence below does; a number read in the wrong seconds
    // form would not fail but land about 31 years off.
    draft.at = FinanceDates::read(r, "at", dates);
    draft.from = r.record<FinanceLeg>("from");
    draft.to = r.optRecord<FinanceLeg>("to");
    draft.rate = r.optString("rate");
    draft.fee = r.optRecord<Fee>("fee");
    draft.categoryId = r.optString("categoryId");
    // Missing, null and an empty list all end as an empty list, so a draft does not remember which
    // of them it was read from.
    draft.objectIds = r.optList<QString>("objectIds").value_or(QList<QString>());
    draft.note = r.optString("note");
    draft.original = r.optRecord<Original>("original");
    draft.routeId = r.optString("routeId");
    draft.itemId = r.optString("itemId");
    draft.itemOccurrence = FinanceDates::readOptional(r, "itemOccurrence", dates);
    draft.shareId = r.optString("shareId");
    return draft;
}
