find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# One test program per area: tests/<area>/*.cpp becomes tests_<area>.
file(GLOB TAVIK_TEST_AREAS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
foreach(area_dir ${TAVIK_TEST_AREAS})
  get_filename_component(area ${area_dir} NAME)
  if(NOT IS_DIRECTORY ${area_dir} OR area STREQUAL "standin" OR area STREQUAL "support" OR area STREQUAL "e2e")
    continue()
  endif()
  file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  if(NOT area_sources)
    continue()
  endif()
  add_executable(tests_${area} ${area_sources})
  target_link_libraries(tests_${area} PRIVATE tavik_lib tavik_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(area STREQUAL "platform")
    target_link_libraries(tests_${area} PRIVATE tavik_gtk tavik_page tavik_page_fixture)
  endif()
  target_compile_definitions(tests_${area} PRIVATE
    TAVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVIK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(tests_${area} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${area})
endforeach()

# Helpers shared by the test programs (the stand-in's client, temporary folders).
file(GLOB_RECURSE TAVIK_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(tavik_test_support STATIC ${TAVIK_SUPPORT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(tavik_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tavik_test_support PUBLIC tavik_lib GTest::gtest)
target_compile_definitions(tavik_test_support PUBLIC
  TAVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVIK_BINARY_DIR="${CMAKE_BINARY_DIR}")

# The stand-in service, the test tools and the benchmarks.
file(GLOB_RECURSE TAVIK_STANDIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/standin/*.cpp)
if(TAVIK_STANDIN_SOURCES)
  add_executable(standin ${TAVIK_STANDIN_SOURCES})
  target_link_libraries(standin PRIVATE tavik_lib)
  # Test programs start the stand-in from the build folder, so it is built before them.
  add_dependencies(tavik_test_support standin)
endif()

file(GLOB TAVIK_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
foreach(tool_source ${TAVIK_TOOL_SOURCES})
  get_filename_component(tool ${tool_source} NAME_WE)
  add_executable(${tool} ${tool_source})
  target_link_libraries(${tool} PRIVATE tavik_lib tavik_test_support)
endforeach()

file(GLOB TAVIK_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(bench_source ${TAVIK_BENCH_SOURCES})
  get_filename_component(bench ${bench_source} NAME_WE)
  add_executable(bench_${bench} ${bench_source})
  target_link_libraries(bench_${bench} PRIVATE tavik_lib benchmark::benchmark)
  target_compile_definitions(bench_${bench} PRIVATE TAVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endforeach()

# The start-up benchmark's own programs (bench/startup.sh): the bare window it measures against and
# the screen watcher.
pkg_check_modules(XSHM REQUIRED IMPORTED_TARGET x11 xext)
add_executable(bench_bare_window ${CMAKE_SOURCE_DIR}/bench/startup/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE tavik_gui_deps)
add_executable(bench_screen_watch ${CMAKE_SOURCE_DIR}/bench/startup/screen_watch.cpp)
target_link_libraries(bench_screen_watch PRIVATE PkgConfig::XSHM)

# Scripted checks (start-up table, window, page) live beside the test programs as shell scripts.
file(GLOB TAVIK_SCRIPT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/*.test.sh)
foreach(script ${TAVIK_SCRIPT_TESTS})
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(area_dir ${script} DIRECTORY)
  get_filename_component(area ${area_dir} NAME)
  add_test(NAME ${area}.${name} COMMAND bash ${script})
  set_tests_properties(${area}.${name} PROPERTIES LABELS ${area}
    ENVIRONMENT "TAVIK_BIN=${CMAKE_BINARY_DIR};TAVIK_SRC=${CMAKE_SOURCE_DIR}")
  if(TAVIK_NODE_DIR)
    set_tests_properties(${area}.${name} PROPERTIES
      ENVIRONMENT_MODIFICATION "PATH=path_list_prepend:${TAVIK_NODE_DIR}")
  endif()
endforeach()

# The page's checks keep more than one core busy, which CTest counts against its -j: the unit checks
# run Vitest's workers, as many as TAVIK_CORES (units.test.sh hands it on), and the browser checks
# build the page and drive Chromium.
if(TEST page.units)
  set_tests_properties(page.units PROPERTIES PROCESSORS 4)
  set_property(TEST page.units APPEND PROPERTY ENVIRONMENT "TAVIK_CORES=4")
endif()
if(TEST page.browser)
  set_tests_properties(page.browser PROPERTIES PROCESSORS 2)
endif()
