#pragma once

#include "ZazorKit/finance/FinanceAutoOutcome.h"

#include <QtCore/QString>

// What a payment intent answered, and what recording came to.
struct PaymentIntentResult {
    QString dialog;
    FinanceAutoStore::Outcome outcome;

    // A record now waits in the shared file for the finance model.
    bool pending() const
    {
        using Kind = FinanceAutoStore::Outcome::Kind;
        return outcome.kind == Kind::recorded || outcome.kind == Kind::review;
    }
};
