tavrin_add_test(NAME mainform_test QT
  SOURCES
    MainFormRig.h
    MainFormEditorsTest.cpp
  LIBS Tavrin::windows)
