/*
 * Writes a debt change as JSON, leaving out the plain fields that are absent. The counterparty's
 * identifier goes through encode, because set alone would drop the key instead of sending null.
 */
#include "api/finance/FinanceDebtPatch.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceDebtPatch::Counterparty::toJson() const
{
    return JsonWriter().set("userId", JsonWriter::encode(userId)).set("name", name);
}

QJsonValue FinanceDebtPatch::toJson() const
{
    JsonWriter writer;
    writer.set("expectedVersion", expectedVersion)
        .set("direction", direction)
        .set("counterparty", counterparty)
        .set("amount", amount)
        .set("asset", asset);
    note.writeTo(writer, "note");
    dueAt.writeTo(writer, "dueAt");
    writer.set("settled", settled);
    return writer;
}
