#pragma once
// C++20 coroutines under names of our own. Some standard libraries (the browser toolchain's
// libc++) still ship them only as <experimental/coroutine>, which the compiler accepts as well.
// In the lowest room, so that every room's coroutines (the engine's routines, the sounds made a
// piece at a time) share it.

#if __has_include(<coroutine>)
#include <coroutine>
namespace ka::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace ka::co
#else
#include <experimental/coroutine>
// Clang 14 says at every coroutine that it will look for these names in <coroutine> from LLVM 15
// on: known, and the branch above takes that header once the toolchain has it. This one warning,
// and only where the experimental header is all there is.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace ka::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ka::co
#endif
