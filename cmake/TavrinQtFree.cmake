# The Qt-free libraries: the layers under the Qt ones, which the sanitizer build builds and
# tests without Qt. The build holds them to it twice:
# - when the configuration ends, no Qt target may be reachable through their links (a Qt
#   target would bring Qt's include folders with it);
# - before their sources compile, the build reads their include lines (headers are listed
#   among the sources for this): an include of a Qt header (<Q...>, or through a qt6/ folder,
#   which the compiler's default path reaches) fails, and so does an include of another src/
#   folder's header when the library does not link that folder's library itself.

# tavrin_add_qt_free_library(name [STATIC|OBJECT|INTERFACE] [EXCLUDE_FROM_ALL] sources...)
#   add_library without Qt's code generators; its links follow with target_link_libraries in
#   the same CMakeLists.txt.
function(tavrin_add_qt_free_library name)
  add_library(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set_property(GLOBAL APPEND PROPERTY TAVRIN_QT_FREE_TARGETS ${name})
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # At the end of the calling folder, once the library's sources and links are all given.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _tavrin_add_include_scan [[${name}]])")
  endif()
  get_property(links_checked GLOBAL PROPERTY TAVRIN_QT_FREE_LINKS_CHECKED)
  if(NOT links_checked)
    set_property(GLOBAL PROPERTY TAVRIN_QT_FREE_LINKS_CHECKED ON)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _tavrin_check_qt_free_links)
  endif()
endfunction()

# The target's own links and those it hands on, without $<LINK_ONLY:...> around them.
function(_tavrin_direct_links target out)
  set(links)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      list(APPEND links ${value})
    endif()
  endforeach()
  list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  set(${out} ${links} PARENT_SCOPE)
endfunction()

function(_tavrin_check_qt_free_links)
  get_property(qt_free GLOBAL PROPERTY TAVRIN_QT_FREE_TARGETS)
  foreach(root IN LISTS qt_free)
    set(queue ${root})
    set(seen ${root})
    while(queue)
      list(POP_FRONT queue current)
      _tavrin_direct_links(${current} links)
      foreach(link IN LISTS links)
        if(link MATCHES "(^|[^A-Za-z0-9_])(Qt[0-9]*::[A-Za-z0-9_]+|libQt[0-9][A-Za-z0-9_]*)")
          set(through)
          if(NOT current STREQUAL root)
            set(through " through ${current}")
          endif()
          message(FATAL_ERROR "A Qt-free library links Qt:\n  ${root} links ${CMAKE_MATCH_2}${through}")
        endif()
        if(TARGET "${link}" AND NOT link IN_LIST seen)
          list(APPEND seen "${link}")
          list(APPEND queue "${link}")
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

function(_tavrin_add_include_scan target)
  # The src/ folders whose headers the library may include: its own and those of the
  # project's libraries it links itself.
  set(folders)
  _tavrin_direct_links(${target} links)
  foreach(library IN ITEMS ${target} ${links})
    if(TARGET "${library}")
      get_target_property(imported ${library} IMPORTED)
      get_target_property(dir ${library} SOURCE_DIR)
      file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${dir}")
      if(NOT imported AND NOT folder MATCHES "^\\.\\.")
        list(APPEND folders "${folder}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)

  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(h|hpp|c|cc|cpp)$")
  get_target_property(own_dir ${target} SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${own_dir}/" REGEX "^[^/]")

  set(scan "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TavrinIncludeScan.cmake")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.includes")
  file(CONFIGURE OUTPUT "${stamp}.cmake" CONTENT [[
set(TARGET "@target@")
set(SOURCE_ROOT "@PROJECT_SOURCE_DIR@")
set(FOLDERS "@folders@")
set(SOURCES "@sources@")
set(STAMP "@stamp@")
]] @ONLY)
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DSCAN=${stamp}.cmake" -P "${scan}"
    DEPENDS ${sources} "${stamp}.cmake" "${scan}"
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${stamp}")
endfunction()
