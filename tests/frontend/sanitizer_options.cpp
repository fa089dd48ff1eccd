// Under the address sanitizer, Mesa's driver (loaded and unloaded by SDL at
// run time) leaves allocations it never frees, reported from an unknown module
// that no suppression can name. This binary therefore runs without the leak
// check; the address and undefined-behaviour checks stay on, and every other
// suite keeps the leak check. (A build without the sanitizer never calls it.)

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
