tavrin_add_test(NAME about_form_tests QT
  SOURCES AboutFormTest.cpp
  LIBS Tavrin::windows)
