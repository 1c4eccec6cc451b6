#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace finance_fetch {

// A fetch that was started at once and is awaited later: its value, or
// the failure it ended with.
template <typename T>
struct Fetched {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Fetched<T>> fetch(QCoro::Task<T> task)
{
    Fetched<T> result;
    try {
        result.value = co_await std::move(task);
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

}  // namespace finance_fetch
