# tavrin_add_test(NAME name SOURCES ... LIBS ... [QT] [DISPLAY] [TEST_FILTER filter])
#   A GoogleTest executable registered test by test with ctest; with TEST_FILTER (a
#   --gtest_filter), only the tests it selects.
#   QT:      links the shared Qt test main (one QApplication for the run) and runs offscreen.
#   DISPLAY: needs the real X display that the test command starts (no offscreen platform).
#   OWNMAIN: the test brings its own main (with QT: still offscreen).
function(tavrin_add_test)
  cmake_parse_arguments(T "QT;DISPLAY;OWNMAIN" "NAME;TIMEOUT;TEST_FILTER" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Tavrin::common_cfg ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  if(T_OWNMAIN)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
  elseif(T_QT OR T_DISPLAY)
    target_link_libraries(${T_NAME} PRIVATE tavrin_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(env "TAVRIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "TAVRIN_PROGRAM_DIR=${TAVRIN_PROGRAM_DIR}"
          "TAVRIN_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures" "QT_XCB_GL_INTEGRATION=none")
  if(T_QT AND NOT T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(TAVRIN_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp"
                    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set(labels ${T_LABELS})
  if(T_DISPLAY)
    list(APPEND labels display)
  endif()
  # The environment reaches both the listing of the tests and their runs through `cmake -E env`
  # (a test property would not reach the listing, and its list would be split apart).
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  set(props TIMEOUT ${T_TIMEOUT} LABELS "${labels}")
  if(T_DISPLAY)
    # One real desktop is shared: pointer, focus and clipboard tests must not overlap.
    list(APPEND props RESOURCE_LOCK x11_display)
  endif()
  set(filter)
  if(T_TEST_FILTER)
    set(filter TEST_FILTER "${T_TEST_FILTER}")
  endif()
  gtest_discover_tests(${T_NAME} ${filter}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${props})
endfunction()

# tavrin_add_script_test(NAME name COMMAND ... [DISPLAY]): a script run by ctest.
function(tavrin_add_script_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;TIMEOUT" "COMMAND;LABELS" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TAVRIN_SOURCE_DIR=${PROJECT_SOURCE_DIR};TAVRIN_PROGRAM_DIR=${TAVRIN_PROGRAM_DIR};TAVRIN_BUILD_DIR=${CMAKE_BINARY_DIR};QT_XCB_GL_INTEGRATION=none")
  if(T_DISPLAY)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK x11_display LABELS "display;${T_LABELS}")
  elseif(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
