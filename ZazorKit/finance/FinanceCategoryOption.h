#pragma once

#include <QtCore/QString>

namespace FinanceMath {

// One entry of a category picker: the id, and the name indented by depth.
struct CategoryOption {
    QString id;
    QString label;

    bool operator==(const CategoryOption&) const = default;
};

}  // namespace FinanceMath
