// Sanitizer builds: the GL driver that SDL loads keeps allocations for the life of the process and
// is unloaded before the leak check runs, so its leaks show without names and cannot be told
// apart from ours. Leak checking is off for the programs that open a GL context; address and
// undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
