// The coroutine support library under one name, engine::coro. Standard libraries that predate
// C++20's <coroutine> ship the same types as <experimental/coroutine>; this picks whichever
// the library has (a test of the library's contents, not of the platform).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
