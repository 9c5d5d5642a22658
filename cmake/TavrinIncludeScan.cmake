# Run by the build before a Qt-free library compiles (see TavrinQtFree.cmake), with
# -DSCAN=<file> naming the library, its sources and the src/ folders it may include from.
# Fails, naming each file and include at fault; touches the stamp when there is none.
cmake_minimum_required(VERSION 3.25)
include("${SCAN}")

set(faults)
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "[<\"]([^>\"]*/)?(Q|qt[0-9]/)")
      list(APPEND faults "  ${source}: ${line}: a Qt header")
    elseif(line MATCHES "\"([^/\"]+)/")
      set(folder "${CMAKE_MATCH_1}")
      if(IS_DIRECTORY "${SOURCE_ROOT}/src/${folder}" AND NOT folder IN_LIST FOLDERS)
        list(APPEND faults "  ${source}: ${line}: ${TARGET} does not link src/${folder}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "The Qt-free ${TARGET} includes what it may not:\n${text}")
endif()
file(TOUCH "${STAMP}")
