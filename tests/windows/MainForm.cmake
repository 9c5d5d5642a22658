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
# The window fills its Language menu from the Languages folder beside the executable.
add_custom_command(TARGET mainform_test POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${PROJECT_SOURCE_DIR}/resources/Languages"
          "$<TARGET_FILE_DIR:mainform_test>/Languages")
