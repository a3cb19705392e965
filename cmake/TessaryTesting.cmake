# SPDX-FileCopyrightText: 2026 The Tessary developers
# SPDX-License-Identifier: GPL-3.0-or-later
# tessary_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [QT])
# One GoogleTest executable registered with CTest. QT: links a main() that creates the
# QApplication first. Every test runs headless: Qt's offscreen platform here, SDL's dummy audio
# from the test presets and ./test (a discovered test takes only one environment entry).
#
# A test that starts a thread of ours (the sound service's device, a worker) carries the label
# "threads" or "sound": the tsan presets build and run exactly those, through the target
# tessary_thread_tests.
if(NOT TARGET tessary_thread_tests)
  add_custom_target(tessary_thread_tests)
endif()

function(tessary_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # gtest_discover_tests hands a list-valued property on as separate words: every label after the
  # first would be lost. A folder whose tests need a second label sets it on the folder
  # (tessary_label_folder_tests).
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    message(FATAL_ERROR "${name}: one label per test; use tessary_label_folder_tests for more")
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE tessary_test_qt_main Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  if("threads" IN_LIST T_LABELS OR "sound" IN_LIST T_LABELS)
    add_dependencies(tessary_thread_tests ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${T_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  )
endfunction()

# Adds `label` to every test of the calling folder, beside each test's own; with "threads", the
# folder's test programs also join tessary_thread_tests.
function(tessary_label_folder_tests label)
  set_property(DIRECTORY APPEND PROPERTY LABELS ${label})
  if(label STREQUAL "threads")
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    if(targets)
      add_dependencies(tessary_thread_tests ${targets})
    endif()
  endif()
endfunction()
