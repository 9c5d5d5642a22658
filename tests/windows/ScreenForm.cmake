# Tests of the screen picker window: offscreen over a synthetic desktop, and on the real display.
tavrin_add_test(NAME screen_form_tests QT
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScreenFormTest.cpp"
  LIBS Tavrin::windows)

tavrin_add_test(NAME screen_form_display_tests DISPLAY
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScreenFormDisplayTest.cpp"
  LIBS Tavrin::windows tavrin_root_pattern)

# Its own main: Qt's scale factor must be set before the application object exists.
add_executable(screen_form_scaled_test "${CMAKE_CURRENT_LIST_DIR}/ScreenFormScaledTest.cpp")
target_include_directories(screen_form_scaled_test PRIVATE "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(screen_form_scaled_test PRIVATE Tavrin::common_cfg Tavrin::windows tavrin_root_pattern
  GTest::gtest Qt6::Test)
add_test(NAME screen_form_scaled_test COMMAND screen_form_scaled_test)
set_tests_properties(screen_form_scaled_test PROPERTIES LABELS display RESOURCE_LOCK x11_display
  ENVIRONMENT "QT_XCB_GL_INTEGRATION=none")

# A server of its own with two monitors, so the shared test display keeps its single screen.
add_test(NAME screen_form_two_monitors
  COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/ScreenFormTwoMonitors.sh" $<TARGET_FILE:screen_form_display_tests>)
set_tests_properties(screen_form_two_monitors PROPERTIES LABELS x11 TIMEOUT 120
  ENVIRONMENT "QT_XCB_GL_INTEGRATION=none")
