#ifdef __SANITIZE_ADDRESS__

/// Mesa's software driver leaves a few blocks behind each time it is unloaded.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>\nleak:libLLVM\nleak:_dri.so\n";
}

#endif
