/*
 * Offers the fixed steps strictly below the available amount, then the whole of it: 30 gives 10,
 * then 30 marked all.
 */
#include "ZazorKit/finance/FundAmounts.h"

namespace FundAmounts {

QList<Quick> quick(qint64 available)
{
    QList<Quick> choices;
    if (available <= 0)
        return choices;
    for (const qint64 amount : {10, 30, 50}) {
        if (amount < available)
            choices.append({amount, false});
    }
    choices.append({available, true});
    return choices;
}

}  // namespace FundAmounts
