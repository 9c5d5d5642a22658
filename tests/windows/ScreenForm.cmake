# Tests of the screen picker window: offscreen over a synthetic desktop, and on the real display.
tavrin_add_test(NAME screen_form_tests QT
  SOURCES "${CMAKE_CURRENT_LIST_DIR}/ScreenFormTest.cpp"
  LIBS Tavrin::windows)
