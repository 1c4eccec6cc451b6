#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>

// Runs a coroutine to its end inside a nested event loop and gives its value
// or rethrows its exception. Use it in tests instead of QCoro::waitFor, which
// in QCoro 0.8 never returns when the task throws.
template <class T> T runTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr failure;
    bool done = false;
    auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = body();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}
