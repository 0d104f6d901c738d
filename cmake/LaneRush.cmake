# Shared build helpers for every folder of the project.

add_library(lr_warnings INTERFACE)
target_compile_options(lr_warnings INTERFACE -Wall -Wextra $<$<BOOL:${LR_WERROR}>:-Werror>)

if(LR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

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

# lr_add_test(NAME SOURCES... LIBS...): one GoogleTest executable registered with ctest.
function(lr_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main lr_warnings)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;LR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# lr_add_bench(NAME SOURCES... LIBS...): one Google Benchmark executable (not run by ctest).
function(lr_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark lr_warnings)
endfunction()
