// Included first into every C++ source of the web build (cmake/Web.cmake).
//
// The standard library's small member functions (vector and string accessors, iterators,
// allocator and pair helpers) are marked hidden from the ABI, so each source keeps its own
// copy. At -Oz clang leaves them as calls, and under node a simulated frame then cost about
// seven native ones; forced inline, the frame costs about two, for some 30 KB more of gzipped
// code. The attributes other than always_inline are the library's own for this macro.
#pragma once
#define _LIBCPP_HIDE_FROM_ABI                                                                        \
  __attribute__((__visibility__("hidden"))) __attribute__((__exclude_from_explicit_instantiation__)) \
  __attribute__((__always_inline__))
