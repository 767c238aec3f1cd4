# Cross-compiles for wasm32-wasi with Debian's clang 14, over Debian's wasi-libc, libc++ and
# libc++abi (headers in /usr/include/wasm32-wasi, libraries in /usr/lib/wasm32-wasi) and the
# compiler-rt builtins of clang's resource folder (lib/wasi/libclang_rt.builtins-wasm32.a),
# linked by lld 14's wasm-ld. The host's own headers in /usr/include are kept out of the search:
# what the page needs from there (fast_float) is copied aside by the build that wants it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(SOSTRA_WASM ON)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)

set(SOSTRA_WASI_INCLUDE /usr/include/wasm32-wasi)
set(CMAKE_C_FLAGS_INIT "-nostdlibinc -idirafter ${SOSTRA_WASI_INCLUDE}")
set(CMAKE_CXX_FLAGS_INIT
    "-nostdlibinc -isystem ${SOSTRA_WASI_INCLUDE}/c++/v1 -idirafter ${SOSTRA_WASI_INCLUDE}")
# clang 14 runs "wasm-ld" from PATH for this target: Debian links it to lld 14.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wno-unused-command-line-argument")

# No program can run on the host to test the compiler: try it on a static library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
