// Points LeakSanitizer at the repository's suppressions, so this binary runs clean under
// AddressSanitizer without extra environment. LSAN_OPTIONS, when set, still wins.

#ifdef KA_SOURCE_DIR
extern "C" const char* __lsan_default_options() { return "suppressions=" KA_SOURCE_DIR "/tests/lsan.supp"; }
#endif
