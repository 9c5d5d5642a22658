tavrin_add_test(NAME mainform_test QT
  SOURCES
    MainFormRig.h
    MainFormClipboardTest.cpp
    MainFormEditorsTest.cpp
    MainFormSpectrumTest.cpp
    MainFormSwatchTest.cpp
  LIBS Tavrin::windows)
