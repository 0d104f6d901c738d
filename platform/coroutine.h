#pragma once
// The coroutine library. Every toolchain the game builds with has <coroutine> but the web's
// (libc++ 13), which has it only as <experimental/coroutine>: there its names are brought
// into std, so the game's code reads the same on both. A file includes one or the other,
// never both.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
