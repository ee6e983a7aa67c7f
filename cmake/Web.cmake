# The web build: emscripten (Debian's), over the libraries scripts/web-deps.sh builds into a prefix
# (found through CMAKE_PREFIX_PATH and PKG_CONFIG_PATH, which scripts/web.sh sets).
#
# Threads everywhere; routines need tail calls, which rule out ASYNCIFY, so the browser calls the
# frames (WebHost). Emscripten's libc++ 13 lacks some of C++20: web/compat fills in what the shared
# code uses, for this build only.
# Exceptions and setjmp/longjmp are WebAssembly's own, as in the libraries (scripts/web-deps.sh).
set(TANDLE_WEB_FLAGS -pthread -mtail-call -fwasm-exceptions -sSUPPORT_LONGJMP=wasm)
# Only the tail calls the coroutines must make: clang 14 compiles an optional tail call that passes a
# struct by value (a colour, a vector, a load's settings) as a pointer into the caller's frame, which
# the call has just freed; the callee then reads whatever is there.
add_compile_options(-fno-optimize-sibling-calls)
add_compile_options(${TANDLE_WEB_FLAGS})
add_link_options(${TANDLE_WEB_FLAGS})
# The size-optimised build (scripts/web.sh) goes further than -Os: the page's download is mostly the
# wasm, and its link optimises the whole program for size (wasm-opt -Oz).
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz>)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/LibcxxCompat.h>")
# <experimental/coroutine> is what there is; the warning about it says only that.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# The native build's cooked asset folder, packed into the page's data (scripts/web.sh builds it first).
set(TANDLE_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH "The cooked asset folder of the native build")
