# Shared build settings and the two helpers every area uses:
#   kelvra_library(<name> DIRS <dir>... [SOURCES <file>...] [DEPS <target>...])
#   kelvra_test(<name> DIRS <dir>... [DEPS <target>...])
# DIRS are globbed (non-recursively) for *.cpp, relative to the calling CMakeLists.

add_library(kelvra_settings INTERFACE)
target_compile_options(kelvra_settings INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(kelvra_settings INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
if(KELVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVRA_FUZZ needs clang (CXX=clang++)")
  endif()
  set(KELVRA_SANITIZE ON)
  target_compile_options(kelvra_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(KELVRA_SANITIZE)
  target_compile_options(kelvra_settings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                   -fno-omit-frame-pointer)
  target_link_options(kelvra_settings INTERFACE -fsanitize=address,undefined)
endif()

function(kelvra_glob out)
  set(result)
  foreach(d ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kelvra_library name)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;DEPS" ${ARGN})
  kelvra_glob(srcs ${A_DIRS})
  list(APPEND srcs ${A_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC kelvra_settings ${A_DEPS})
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

function(kelvra_test name)
  cmake_parse_arguments(A "" "" "DIRS;SOURCES;DEPS" ${ARGN})
  kelvra_glob(srcs ${A_DIRS})
  list(APPEND srcs ${A_SOURCES})
  if(NOT srcs)
    message(FATAL_ERROR "kelvra_test(${name}): no test sources in ${A_DIRS}")
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kelvra_settings kelvra_testsupport ${A_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "KELVRA_SHARED_DIR=${KELVRA_SHARED_DIR}")
endfunction()

# Code layout: every function gets a section of its own, and lld lays them out
# in the order of cmake/link-order.txt (the functions a format runs, those that
# run together side by side; tools/link_order.py writes it from a run of the
# release build).  The code a format touches then shares few pages: a 1 MB
# script maps far less of the program, and the hot paths use fewer cache lines.
# The list is only a hint: a name the program no longer has is passed over,
# and a new function is laid out among the rest.  Without lld (or the list),
# and in sanitizer and fuzz builds, the programs link as they always did.
option(KELVRA_LINK_ORDER "Lay out kelvra's functions in the order of cmake/link-order.txt (needs lld)" ON)
set(KELVRA_LINK_ORDER_FILE ${PROJECT_SOURCE_DIR}/cmake/link-order.txt)
set(KELVRA_LINK_ORDER_OPTIONS -fuse-ld=lld -Wl,--symbol-ordering-file=${KELVRA_LINK_ORDER_FILE}
                              -Wl,--no-warn-symbol-ordering)
if(KELVRA_LINK_ORDER AND NOT KELVRA_SANITIZE AND EXISTS ${KELVRA_LINK_ORDER_FILE})
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${KELVRA_LINK_ORDER_OPTIONS})
  check_cxx_source_compiles("int main() { return 0; }" KELVRA_HAVE_LINK_ORDER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(KELVRA_HAVE_LINK_ORDER)
    set(KELVRA_USE_LINK_ORDER ON)
    target_compile_options(kelvra_settings INTERFACE -ffunction-sections)
  else()
    message(STATUS "kelvra: no lld with --symbol-ordering-file; the programs link in the plain order")
  endif()
endif()

# kelvra_link_order(<target>...): links the programs in the listed order.
function(kelvra_link_order)
  if(NOT KELVRA_USE_LINK_ORDER)
    return()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_link_options(${target} PRIVATE ${KELVRA_LINK_ORDER_OPTIONS})
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KELVRA_LINK_ORDER_FILE})
    endif()
  endforeach()
endfunction()
