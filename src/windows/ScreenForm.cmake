# The screen picker window and the steps of the pick sequence that the main window runs.
target_sources(tavrin_windows PRIVATE
  ScreenForm.h
  ScreenForm.cpp
  PickerViews.h
  PickerViews.cpp
  PickSequence.h
  PickSequence.cpp)
target_link_libraries(tavrin_windows PUBLIC Tavrin::capture Tavrin::cursors Tavrin::spectrum)
