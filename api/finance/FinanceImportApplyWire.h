#pragma once

#include "api/schema/Schemas/ApplyFinanceImportBody.h"

// The apply request's own form of the decisions on an import preview: the
// record's keys, except that a named object or account of a category
// decision always carries "id", null for one still to be created.
struct FinanceImportApplyWire {
    Components::Schemas::ApplyFinanceImportBody body;

    QJsonValue toJson() const;
};
