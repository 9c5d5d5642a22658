# The layers of src/: every library (and the executable) made under src/ may include only the
# headers of its own folders, of the project libraries it links and of the dependencies it
# links. When the configuration ends, each of them gets a step that runs before it compiles
# and reads its sources' include lines (TavrinIncludeScan.cmake); the build stops there, naming
# each file and include at fault. The compiler would not catch these: src/ is on every
# target's include path, and /usr/include holds xcb and Qt's qt6/ folder for all of them.
#
# - A library's folders are those of src/ that hold its sources, with the headers beside its
#   .cpp files whether listed or not (not every layer lists its headers).
# - A header's folder is the longest folder of its path that holds a library's sources, so a
#   subfolder made into a library of its own (src/capture/x11 for tavrin_capture_x11) is apart
#   from its parent (src/capture, tavrin_capture): linking the one grants nothing of the other.
#   A subfolder whose sources belong to its parent's library stays part of that folder. A
#   quoted include is looked for beside the including file first, as the compiler does, so
#   "x11/X.h" from src/capture is a header of src/capture/x11 too.
# - What a library links is what its own target_link_libraries name, aliases resolved, and
#   what an INTERFACE library among them (Tavrin::core) links in turn; not what a real library
#   links: tavrin_windows links tavrin_capture, not the xcb that tavrin_capture links.
include_guard(GLOBAL)

# The dependencies' headers: a header outside the project whose path (between the <> or "")
# matches a row may be included only by a target that links one of the row's targets, matched
# by name among the imported targets and plain libraries it links. Rows: dependency, header
# path, targets. A Qt-free library links no Qt (TavrinQtFree.cmake), so it may include no Qt
# header. A header of the project whose name starts with Q is not Qt's: Qt's are the class
# headers (<QWidget>), the module folders (<QtCore/qglobal.h>) and the qt6/ folder.
set(TAVRIN_DEPENDENCY_HEADERS
  Qt           "^(Q[A-Za-z0-9_]*|Qt[A-Z][A-Za-z0-9]*/.+|qt[0-9]+/.+)$" "^Qt[0-9]*::"
  libxcb       "^xcb/"                                                 "XCB|^X11::xcb|^xcb"
  Wayland      "^wayland-"                                             "[Ww]ayland"
  libgettextpo "^gettext-po\\.h$"                                      "[Gg]ettext[Pp]o")

# The folder whose subfolders are the layers.
set(TAVRIN_LAYERS_ROOT "${CMAKE_SOURCE_DIR}/src")

# tavrin_scan_includes(target)
#   Holds a target made outside src/ (a probe of tests/layers) to the same rules.
function(tavrin_scan_includes target)
  set_property(GLOBAL APPEND PROPERTY TAVRIN_SCANNED_TARGETS ${target})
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

# What the target links, by real names: its direct links, and through each INTERFACE library
# among them what that links. An imported target made in a folder below (pkg_check_modules'
# PkgConfig::...) is not visible here and is kept by name only, without its own links.
function(_tavrin_linked_targets target out)
  _tavrin_direct_links(${target} queue)
  set(linked)
  while(queue)
    list(POP_FRONT queue link)
    if(TARGET "${link}")
      get_target_property(aliased "${link}" ALIASED_TARGET)
      if(aliased)
        set(link "${aliased}")
      endif()
    endif()
    if(link IN_LIST linked OR link MATCHES "\\$<")
      continue()
    endif()
    list(APPEND linked "${link}")
    if(TARGET "${link}")
      get_target_property(type "${link}" TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        _tavrin_direct_links("${link}" more)
        list(APPEND queue ${more})
      endif()
    endif()
  endwhile()
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

# The target's C and C++ files that the scan reads: its sources in the source tree (not those
# the build generates) and the header beside each .c or .cpp file.
function(_tavrin_scanned_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(scanned)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(h|hh|hpp|c|cc|cpp|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE generated)
    if(generated)
      continue()
    endif()
    list(APPEND scanned "${source}")
    if(source MATCHES "^(.*)\\.(c|cc|cpp|cxx)$")
      set(stem "${CMAKE_MATCH_1}")
      foreach(extension h hh hpp)
        if(EXISTS "${stem}.${extension}")
          list(APPEND scanned "${stem}.${extension}")
        endif()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES scanned)
  set(${out} ${scanned} PARENT_SCOPE)
endfunction()

# The folders of src/ (relative to it, src/ itself excepted) that hold the given files.
function(_tavrin_layer_folders out)
  set(folders)
  foreach(file IN LISTS ARGN)
    cmake_path(GET file PARENT_PATH dir)
    cmake_path(IS_PREFIX TAVRIN_LAYERS_ROOT "${dir}" NORMALIZE inside)
    if(inside)
      file(RELATIVE_PATH folder "${TAVRIN_LAYERS_ROOT}" "${dir}")
      if(folder)
        list(APPEND folders "${folder}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# At the end of the configuration, once every target and link is known: the scan for each
# library and executable made under src/, and for those asked for with tavrin_scan_includes.
function(_tavrin_check_layers)
  set(directories "${CMAKE_SOURCE_DIR}")
  set(layers)
  while(directories)
    list(POP_FRONT directories directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(dir ${target} SOURCE_DIR)
      cmake_path(IS_PREFIX TAVRIN_LAYERS_ROOT "${dir}" NORMALIZE inside)
      if(inside AND type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$|^EXECUTABLE$")
        list(APPEND layers ${target})
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
  endwhile()

  # The folders that hold a library, and each target's own.
  set(library_folders)
  foreach(target IN LISTS layers)
    _tavrin_scanned_sources(${target} sources)
    _tavrin_layer_folders(folders_of_${target} ${sources})
    list(APPEND library_folders ${folders_of_${target}})
  endforeach()
  list(REMOVE_DUPLICATES library_folders)

  get_property(asked GLOBAL PROPERTY TAVRIN_SCANNED_TARGETS)
  set(scanned ${layers} ${asked})
  list(REMOVE_DUPLICATES scanned)
  foreach(target IN LISTS scanned)
    _tavrin_scanned_sources(${target} sources)
    if(NOT sources)
      continue()
    endif()
    _tavrin_layer_folders(folders ${sources})
    _tavrin_linked_targets(${target} linked)
    set(dependencies)
    foreach(link IN LISTS linked)
      if(link IN_LIST layers)
        list(APPEND folders ${folders_of_${link}})
        continue()
      endif()
      if(TARGET "${link}")
        get_target_property(imported "${link}" IMPORTED)
        if(NOT imported)
          # A project target outside src/ (tests/support) provides no dependency.
          continue()
        endif()
      endif()
      set(rows ${TAVRIN_DEPENDENCY_HEADERS})
      while(rows)
        list(POP_FRONT rows dependency header provider)
        if(link MATCHES "${provider}")
          list(APPEND dependencies ${dependency})
        endif()
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(REMOVE_DUPLICATES dependencies)

    get_target_property(binary_dir ${target} BINARY_DIR)
    set(scan "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TavrinIncludeScan.cmake")
    set(stamp "${binary_dir}/${target}.includes")
    set(table "${TAVRIN_DEPENDENCY_HEADERS}")
    file(CONFIGURE OUTPUT "${stamp}.cmake" CONTENT [[
set(TARGET [==[@target@]==])
set(ROOT [==[@TAVRIN_LAYERS_ROOT@]==])
set(SOURCES [==[@sources@]==])
set(LIBRARY_FOLDERS [==[@library_folders@]==])
set(FOLDERS [==[@folders@]==])
set(DEPENDENCY_HEADERS [==[@table@]==])
set(DEPENDENCIES [==[@dependencies@]==])
set(STAMP [==[@stamp@]==])
]] @ONLY)
    # The command and the target that runs it are made here, in the top folder, the only one
    # still open; the dependency makes the scan come before the target compiles.
    add_custom_command(OUTPUT "${stamp}"
      COMMAND "${CMAKE_COMMAND}" "-DSCAN=${stamp}.cmake" -P "${scan}"
      DEPENDS ${sources} "${stamp}.cmake" "${scan}"
      COMMENT "Checking the includes of ${target}"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS "${stamp}")
    add_dependencies(${target} ${target}_includes)
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _tavrin_check_layers)
