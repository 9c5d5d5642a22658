target_sources(tavrin_windows PRIVATE
  CreateForm.h
  CreateForm.cpp
  MainForm.h
  MainForm.cpp)
