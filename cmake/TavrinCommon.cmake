# Settings shared by every target of the project.
add_library(tavrin_common_cfg INTERFACE)
add_library(Tavrin::common_cfg ALIAS tavrin_common_cfg)

target_compile_features(tavrin_common_cfg INTERFACE cxx_std_20)
target_include_directories(tavrin_common_cfg INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(tavrin_common_cfg INTERFACE
  _GLIBCXX_ASSERTIONS
  QT_NO_KEYWORDS
  QT_USE_QSTRINGBUILDER)
# The colour arithmetic relies on x87 extended intermediates and exact halfway cases:
# no contraction into fused multiply-adds, never fast-math.
target_compile_options(tavrin_common_cfg INTERFACE
  -ffp-contract=off -fno-fast-math
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(TAVRIN_WERROR)
  target_compile_options(tavrin_common_cfg INTERFACE -Werror)
endif()
if(TAVRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVRIN_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  target_compile_options(tavrin_common_cfg INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(tavrin_common_cfg INTERFACE -fsanitize=address,undefined)
endif()
if(TAVRIN_SANITIZE)
  target_compile_options(tavrin_common_cfg INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tavrin_common_cfg INTERFACE -fsanitize=address,undefined)
endif()
