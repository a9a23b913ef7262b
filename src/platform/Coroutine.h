#pragma once

// The coroutine library under one name, `coro`: the standard one, or the experimental one of a
// standard library that has no <coroutine> yet (the browser toolchain's libc++ 13). The
// compiler's coroutines are the same either way; only the namespace of the library differs.
#if __has_include(<coroutine>)
#include <coroutine>
namespace crostic::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace crostic::coro
#else
#include <experimental/coroutine>
namespace crostic::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace crostic::coro
#endif
