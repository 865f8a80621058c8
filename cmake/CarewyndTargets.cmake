# Shared build helpers: warnings, sanitizers, library and test targets.

set(CAREWYND_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

if(CAREWYND_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing instruments every library; only the fuzz targets link libFuzzer's main.
if(CAREWYND_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(carewynd_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# carewynd_library(NAME SOURCES ... [DEPS ...]): a static library whose public
# include root is the repository, so headers read as "engine/scene/node.h".
function(carewynd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CAREWYND_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# carewynd_test(NAME SOURCES ... [DEPS ...]): a GoogleTest executable registered with CTest.
function(carewynd_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CAREWYND_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CAREWYND_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data"
    CAREWYND_ASSET_DIR="${PROJECT_BINARY_DIR}/generated-assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS ${name} RESOURCE_GROUPS cores:1)
  carewynd_tests_share_cores()
endfunction()

# The test presets run as many tests at once as the machine has cores: each test takes
# one of the cores <build>/test-cores.json lists, so that the presets' large job count
# never oversubscribes the machine. carewynd_tests_share_cores() in a folder gives each
# of its tests a core once the folder is read (carewynd_test does it for its folder).
function(carewynd_tests_share_cores)
  get_property(done DIRECTORY PROPERTY CAREWYND_TESTS_SHARE_CORES)
  if(NOT done)
    set_property(DIRECTORY PROPERTY CAREWYND_TESTS_SHARE_CORES ON)
    cmake_language(DEFER CALL carewynd_tests_take_a_core)
  endif()
endfunction()

function(carewynd_tests_take_a_core)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} RESOURCE_GROUPS groups)
    if(NOT groups)
      set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS cores:1)
    endif()
  endforeach()
endfunction()

function(carewynd_write_test_cores)
  execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/test-cores.json
       "{\"version\": {\"major\": 1, \"minor\": 0},\n"
       " \"local\": [{\"cores\": [{\"id\": \"0\", \"slots\": ${cores}}]}]}\n")
endfunction()
