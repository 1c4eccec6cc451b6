#pragma once

#include <QtCore/QString>

#include <optional>

// The file of automatically recorded payments shared with the automation,
// "finance-auto.json" in the exchange folder.
namespace FinanceAutoStore {

inline const QString fileName = QStringLiteral("finance-auto.json");

// Deletes the file; failures and a missing folder are ignored.
void erase(const std::optional<QString>& folder);

}  // namespace FinanceAutoStore
