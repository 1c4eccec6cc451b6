#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

// The texts of the import screens for a failure: the service's import codes
// first, then the finance texts of every request.
namespace FinanceImportText {

QString message(std::exception_ptr error);
// A statement's calendar day ("yyyy-MM-dd") as day, short month and year
// in the interface language; empty for none or a text that is no day.
QString day(const std::optional<QString>& text);

}  // namespace FinanceImportText
