target_sources(tavrin_windows PRIVATE
  AboutForm.h
  AboutForm.cpp)
target_link_libraries(tavrin_windows PUBLIC Tavrin::util)
