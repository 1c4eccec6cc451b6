#pragma once

// A copy of `value`, for `co_return` of anything that outlives the coroutine
// (a member, a capture of a mutable lambda, what a reference or pointer
// names):
//
//     co_return copyOf(accessToken_);
//
// A QCoro::Task's promise takes a non-const lvalue through a forwarding
// overload and moves from it, so a plain `co_return accessToken_;` would hand
// the value out once and leave the member empty for every later caller.
// A local needs none of this: it dies with the coroutine's frame.
template <typename T> T copyOf(const T& value)
{
    return value;
}
