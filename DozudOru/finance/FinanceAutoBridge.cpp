/*
 * Creates the one bridge on first use and returns it from then on.
 */
#include "DozudOru/finance/FinanceAutoBridge.h"

FinanceAutoBridge& FinanceAutoBridge::shared()
{
    static FinanceAutoBridge bridge;
    return bridge;
}
