#pragma once

#include <QtCore/QString>

#include <exception>

// The texts of the import screens for a failure: the service's import codes
// first, then the finance texts of every request.
namespace FinanceImportText {

QString message(std::exception_ptr error);

}  // namespace FinanceImportText
