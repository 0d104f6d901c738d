# Shared build helpers for every folder of the project.

add_library(lr_warnings INTERFACE)
target_compile_options(lr_warnings INTERFACE -Wall -Wextra $<$<BOOL:${LR_WERROR}>:-Werror>)

if(LR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Precompiled headers: the standard library, glm and GoogleTest are most of what every source
# parses (GoogleTest alone is about 100k lines of a test's 160k), so a build from scratch, as on
# CI, spends a third to a half of each source reading the same headers. Each kind of target shares one
# precompiled header, made once by a target of its own. Off: every source reads its headers.
# (Not tried with emscripten's clang, whose precompiled headers must match every macro.)
if(EMSCRIPTEN)
  option(LR_PRECOMPILED_HEADERS "Share precompiled standard, glm and GoogleTest headers" OFF)
else()
  option(LR_PRECOMPILED_HEADERS "Share precompiled standard, glm and GoogleTest headers" ON)
endif()

# lr_use_shared_pch(TARGET KIND): KIND "code" (cmake/precompiled_code.h: the standard library
# and glm) or "test" (cmake/precompiled_test.h: the same and GoogleTest). The header is made
# with the flags of a target linking lr_platform; a target whose flags would not match is told
# so by -Winvalid-pch, an error under LR_WERROR.
# SDL's flags define _REENTRANT for the targets that link it, so every user of a shared header
# defines it too (with g++'s _GNU_SOURCE it selects nothing in the C library's headers).
# g++ 12 inlines string copies differently under a precompiled header and then warns
# (-Warray-bounds, -Wstringop-overread and their kin) of copies past bounds they cannot reach,
# in sources that build cleanly without it; those warnings are off where the shared header is
# used with g++ 12 (the sanitizers' build checks bounds as the tests run).
function(lr_use_shared_pch target kind)
  if(NOT LR_PRECOMPILED_HEADERS)
    return()
  endif()
  set(pch lr_pch_${kind})
  if(NOT TARGET ${pch})
    set(src ${PROJECT_BINARY_DIR}/${pch}.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// The target that makes the shared precompiled header.\n")
    endif()
    add_library(${pch} OBJECT ${src})
    target_link_libraries(${pch} PRIVATE lr_platform lr_warnings)
    if(kind STREQUAL "test")
      target_link_libraries(${pch} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled_${kind}.h)
    target_compile_definitions(${pch} PRIVATE _REENTRANT)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  target_compile_options(${target} PRIVATE
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overread;-Wno-stringop-overflow;-Wno-restrict>")
endfunction()

# lr_add_subdirectories(BASE dir...): adds each listed folder. A listed folder that is missing
# is a build error, so a folder dropped by mistake is never skipped in silence.
# Folders named in LR_SKIP (a list of folder names) are left out: handy while one is half-built.
set(LR_SKIP "" CACHE STRING "Folder names to leave out of the build")
function(lr_add_subdirectories base)
  foreach(dir ${ARGN})
    if(dir IN_LIST LR_SKIP)
      continue()
    endif()
    if(NOT EXISTS ${base}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "the listed source folder ${base}/${dir} (or its CMakeLists.txt) is missing")
    endif()
    add_subdirectory(${base}/${dir})
  endforeach()
endfunction()

# A test program's sources are compiled eight to a unit: its sources share the same fixtures
# and headers, and a build from scratch of the tests takes well under half the time. A name
# at file scope (even in an anonymous namespace) must then be unique within its program.
# Off: each source on its own (quicker when one test file changes).
option(LR_UNITY_TESTS "Compile each test program's sources eight to a unit" ON)

# lr_add_test(NAME SOURCES... LIBS...): one GoogleTest executable registered with ctest.
function(lr_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main lr_warnings)
  lr_use_shared_pch(${name} test)
  if(LR_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()

# lr_add_bench(NAME SOURCES... LIBS...): one Google Benchmark executable (not run by ctest).
function(lr_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark lr_warnings)
endfunction()
