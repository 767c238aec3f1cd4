# Debian's hardening flags (what dpkg-buildflags gives with hardening=+all), on everything we
# build: position-independent executables, full RELRO (-z relro -z now), the stack protector,
# and _FORTIFY_SOURCE=2 on optimised builds only. glibc checks nothing without optimisation
# (and warns, which our -Werror turns into an error), and the sanitizer builds (the asan and
# fuzz presets) replace the checked string functions with their own.
#   cmake -DSOSTRA_HARDENING=OFF      builds without them
include_guard(GLOBAL)

option(SOSTRA_HARDENING "Build with Debian's hardening flags" ON)
if(NOT SOSTRA_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT SOSTRA_BUILD_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
