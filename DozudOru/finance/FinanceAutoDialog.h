#pragma once

#include "ZazorKit/finance/FinanceAutoOutcome.h"

#include <QtCore/QString>

// The one line a payment command answers with, for what recording came to,
// in the catalogue's current language.
namespace FinanceAutoDialog {

QString text(const FinanceAutoStore::Outcome& outcome);

}  // namespace FinanceAutoDialog
