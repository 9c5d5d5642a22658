target_sources(tavrin_windows PRIVATE
  MainForm.h
  MainForm.cpp)
