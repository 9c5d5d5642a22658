tavrin_add_test(NAME about_form_tests QT
  SOURCES AboutFormTest.cpp
  LIBS Tavrin::windows)
tavrin_add_test(NAME about_form_display_tests DISPLAY
  SOURCES AboutFormDisplayTest.cpp
  LIBS Tavrin::windows)
