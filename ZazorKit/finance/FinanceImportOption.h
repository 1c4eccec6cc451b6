#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace FinanceImportPlan {

// One choice of a statement import picker: its value ("cat:<id>",
// "new:<name>", "obj:person", "obj:car", "trnew", "tr:<id>", "acc:<id>",
// "new") and the text shown.
struct Option {
    QString value;
    QString label;

    bool operator==(const Option&) const = default;
};

inline size_t qHash(const Option& option, size_t seed = 0)
{
    return qHashMulti(seed, option.value, option.label);
}

}  // namespace FinanceImportPlan
