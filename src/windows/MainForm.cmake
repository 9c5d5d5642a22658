target_sources(tavrin_windows PRIVATE
  MainForm.h
  MainForm.cpp
  MainFormColour.cpp
  MainFormCommands.cpp
  MainFormEditors.cpp
  MainFormEditorTable.cpp
  MainFormLayout.cpp)
target_link_libraries(tavrin_windows PUBLIC Tavrin::spectrum Tavrin::util Tavrin::languages)
