target_sources(tavrin_windows PRIVATE
  SettingsForm.h
  SettingsForm.cpp)
target_link_libraries(tavrin_windows PUBLIC Tavrin::util)
