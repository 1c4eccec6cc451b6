/*
 * Writes the decisions on an import preview as the apply request. Accounts and hints go through
 * the writer as they are, while each category decision is built key by key so that its object and
 * account can take the form with an explicit null identifier.
 */
#include "api/finance/FinanceImportApplyWire.h"

#include "api/client/JsonWriter.h"
#include "api/schema/Schemas/FinanceImportAccountDecision.h"
#include "api/schema/Schemas/FinanceImportCategoryDecision.h"
#include "api/schema/Schemas/FinanceImportHintKey.h"

#include <QtCore/QJsonArray>

using Components::Schemas::FinanceImportCategoryDecision;

namespace finance_import_apply_wire {

// A named object or account: the identifier always, null for a new one.
template <class Named> QJsonValue named(const Named& value)
{
    return JsonWriter().set("id", JsonWriter::encode(value.id)).set("name", value.name).set("kind", value.kind);
}

// Has to name every key itself, so a field added to the decision record is not sent until it is
// added here too.
QJsonValue decision(const FinanceImportCategoryDecision& d)
{
    JsonWriter writer;
    writer.set("key", d.key)
        .set("action", d.action)
        .set("categoryId", d.categoryId)
        .set("newCategory", d.newCategory)
        .set("tag", d.tag)
        .set("review", d.review);
    // The check guards the dereference and leaves the whole key out when no object was chosen; the
    // null applies only to the identifier inside it.
    if (d.object)
        writer.set("object", named(*d.object));
    if (d.account)
        writer.set("account", named(*d.account));
    return writer;
}

}  // namespace finance_import_apply_wire

QJsonValue FinanceImportApplyWire::toJson() const
{
    QJsonArray categories;
    for (const FinanceImportCategoryDecision& d : body.categories)
        categories.append(finance_import_apply_wire::decision(d));
    return JsonWriter().set("accounts", body.accounts).set("hints", body.hints).set("categories", categories);
}
