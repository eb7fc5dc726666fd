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
    return()  # an area whose tests are not written yet
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE kelvra_settings kelvra_testsupport ${A_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "KELVRA_SHARED_DIR=${KELVRA_SHARED_DIR}")
endfunction()
