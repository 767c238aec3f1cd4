// The few library functions that would reach the system through WASI, replaced so that the
// module imports nothing: the page gives it no system at all. Each of them only ever runs on
// a fault (memory running out, a call that cannot happen), and then the page sees a trap.
#include <cstdlib>

extern "C" {

// libc++ calls it where it would throw; wasi-libc's would first flush standard error.
void abort() {
    __builtin_trap();
}

// A call of a pure virtual function: libc++abi's would write a message on standard error.
void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier)
    __builtin_trap();
}

// What a WASI program runs at its end: wasi-libc's flushes the standard streams. The module is
// a library that the page never ends.
void __wasm_call_dtors() {  // NOLINT(bugprone-reserved-identifier)
}

// The module never exits: the destructors of its statics need no list to run at exit (and
// wasi-libc's list would bring in the flushing of standard output at exit, and so fd_write).
int __cxa_atexit(void (*)(void*), void*, void*) {  // NOLINT(bugprone-reserved-identifier)
    return 0;
}

}  // extern "C"
