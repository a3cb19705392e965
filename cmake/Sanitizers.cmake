# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitizer instrumentation of our own code.
#
# TESSARY_SANITIZERS takes a -fsanitize= list ("address,undefined", "thread"). Its flags are set
# as directory options before any of our folders is added, so that every library, test and
# program of ours is built with them; CMAKE_<LANG>_FLAGS stay free of them, so that the
# programs the build runs for itself can be built without (see BuildTools.cmake). Those tools
# link uninstrumented Qt with threads of its own, and a sanitizer report there would stop the
# build for no fault of ours.
set(TESSARY_SANITIZERS "" CACHE STRING "Sanitizers for our own code, as a -fsanitize= list (empty: none)")

set(TESSARY_SANITIZER_COMPILE_FLAGS "")
set(TESSARY_SANITIZER_LINK_FLAGS "")
if(TESSARY_SANITIZERS)
  set(TESSARY_SANITIZER_COMPILE_FLAGS -fsanitize=${TESSARY_SANITIZERS})
  if(TESSARY_SANITIZERS MATCHES "undefined")
    # A report of undefined behaviour fails the test that caused it instead of scrolling by.
    list(APPEND TESSARY_SANITIZER_COMPILE_FLAGS -fno-sanitize-recover=undefined)
  endif()
  set(TESSARY_SANITIZER_LINK_FLAGS -fsanitize=${TESSARY_SANITIZERS})
  add_compile_options(${TESSARY_SANITIZER_COMPILE_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${TESSARY_SANITIZER_LINK_FLAGS})
  message(STATUS "Our code is instrumented with -fsanitize=${TESSARY_SANITIZERS}; the build's own tools are not")
endif()
