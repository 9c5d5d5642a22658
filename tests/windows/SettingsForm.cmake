tavrin_add_test(NAME settings_form_tests QT
  SOURCES SettingsFormTest.cpp
  LIBS Tavrin::windows)
