# tessary_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [QT])
# One GoogleTest executable registered with CTest. QT: links a main() that creates the
# QApplication first. Every test runs headless: Qt's offscreen platform here, SDL's dummy audio
# from the test presets and ./test (a discovered test takes only one environment entry).
function(tessary_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE tessary_test_qt_main Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${T_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  )
endfunction()
