#pragma once
// KA_ASSERT(condition): a caller broke a function's contract (an empty reference followed, a
// layer out of range). Checked in the builds that run the tests, the sanitizer build among them,
// where a broken contract stops the program at once with the place and the condition; compiled
// out of the builds that ship (the package, the browser), which keep going as the code says.

namespace ka {

/// Says which contract broke, where, and aborts.
[[noreturn]] void contractBroken(const char* condition, const char* file, int line);

}  // namespace ka

#ifdef KA_ASSERTS
#define KA_ASSERT(condition) ((condition) ? void(0) : ::ka::contractBroken(#condition, __FILE__, __LINE__))
#else
// Not evaluated, but still compiled: a condition that stops building shows in every build.
#define KA_ASSERT(condition) ((void)sizeof(!(condition)))
#endif
