#pragma once

#include <QCoro/QCoroTask>

#include <functional>

// The hook through which the bank-notification automation tells the current
// application state that automatic records are waiting.
class FinanceAutoBridge {
public:
    using Handler = std::function<QCoro::Task<>()>;

    static FinanceAutoBridge& shared();

    Handler onPending;
};
