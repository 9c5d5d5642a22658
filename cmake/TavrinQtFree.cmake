# The Qt-free libraries: the layers under the Qt ones, which the sanitizer build builds and
# tests without Qt. Besides the include rules of every layer (TavrinLayers.cmake), the build
# holds them to it when the configuration ends: no Qt target may be reachable through their
# links (a Qt target would bring Qt's include folders with it). Linking no Qt, they may
# include no Qt header either.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/TavrinLayers.cmake")

# tavrin_add_qt_free_library(name [STATIC|OBJECT|INTERFACE] [EXCLUDE_FROM_ALL] sources...)
#   add_library without Qt's code generators; its links follow with target_link_libraries in
#   the same CMakeLists.txt. Its includes are scanned wherever it is made.
function(tavrin_add_qt_free_library name)
  add_library(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set_property(GLOBAL APPEND PROPERTY TAVRIN_QT_FREE_TARGETS ${name})
  tavrin_scan_includes(${name})
  get_property(links_checked GLOBAL PROPERTY TAVRIN_QT_FREE_LINKS_CHECKED)
  if(NOT links_checked)
    set_property(GLOBAL PROPERTY TAVRIN_QT_FREE_LINKS_CHECKED ON)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _tavrin_check_qt_free_links)
  endif()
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
