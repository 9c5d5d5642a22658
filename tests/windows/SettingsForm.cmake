tavrin_add_test(NAME settings_form_tests QT
  SOURCES SettingsFormTest.cpp
  LIBS Tavrin::windows)
tavrin_add_test(NAME settings_form_display_tests DISPLAY
  SOURCES SettingsFormDisplayTest.cpp
  LIBS Tavrin::windows)
