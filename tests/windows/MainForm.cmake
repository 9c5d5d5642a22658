tavrin_add_test(NAME mainform_test QT
  SOURCES
    MainFormRig.h
    MainFormClipboardTest.cpp
    MainFormCommandsTest.cpp
    MainFormEditorsTest.cpp
    MainFormKeyboardTest.cpp
    MainFormLanguageTest.cpp
    MainFormLayoutTest.cpp
    MainFormSpectrumTest.cpp
    MainFormSwatchTest.cpp
  LIBS Tavrin::windows)
