# Shared build helpers for every folder of the project.

add_library(lr_warnings INTERFACE)
target_compile_options(lr_warnings INTERFACE -Wall -Wextra $<$<BOOL:${LR_WERROR}>:-Werror>)

if(LR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lr_add_existing_subdirectories(BASE dir...): adds the folders that exist, so a layer can
# grow folder by folder without touching this file.
# Folders named in LR_SKIP (a list of folder names) are left out: handy while one is half-built.
set(LR_SKIP "" CACHE STRING "Folder names to leave out of the build")
function(lr_add_existing_subdirectories base)
  foreach(dir ${ARGN})
    if(EXISTS ${base}/${dir}/CMakeLists.txt AND NOT dir IN_LIST LR_SKIP)
      add_subdirectory(${base}/${dir})
    endif()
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
