tavrin_add_test(NAME mainform_test QT
  SOURCES
    MainFormRig.h
    MainFormClipboardTest.cpp
    MainFormCommandsTest.cpp
    MainFormEditorsTest.cpp
    MainFormLanguageTest.cpp
    MainFormSpectrumTest.cpp
    MainFormSwatchTest.cpp
  LIBS Tavrin::windows)
