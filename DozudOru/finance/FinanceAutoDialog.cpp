/*
 * Turns the outcome of an automatic recording into one catalogue line. The kind alone picks the
 * line, except for a recorded payment, whose amount and note come from its record.
 */
#include "DozudOru/finance/FinanceAutoDialog.h"

#include "DozudOru/finance/FinanceText.h"
#include "l10n/generated/Finance.h"

namespace FinanceAutoDialog {

QString text(const FinanceAutoStore::Outcome& outcome)
{
    namespace A = L10n::Finance::Auto;
    using Kind = FinanceAutoStore::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::recorded: {
        // A recorded outcome may carry no record, and the lines below dereference it, so that case
        // answers with the failure line.
        if (!outcome.record)
            return A::failed();
        const QString amount = FinanceText::formatFinanceAmount(outcome.record->amount, outcome.record->asset);
        return outcome.record->note ? A::saved({amount, *outcome.record->note}) : A::savedPlain(amount);
    }
    case Kind::review: return A::review();
    case Kind::ignored: return A::ignored();
    case Kind::duplicate: return A::duplicate();
    case Kind::otherSource: return A::otherSource();
    case Kind::signedOut: return A::signedOut();
    case Kind::unreadable: return A::unreadable();
    case Kind::disabled: return A::disabled();
    case Kind::noAccounts: return A::noAccounts();
    case Kind::full: return A::full();
    case Kind::failed: return A::failed();
    }
    // Reached only by a kind that none of the cases names.
    return A::failed();
}

}  // namespace FinanceAutoDialog
