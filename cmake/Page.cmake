# The page's files, held in the program: make_page_table packs the built page into a table at build
# time, and tavik_page holds it. A missing ui/dist is built first with npm.
set(TAVIK_PAGE_DIR "${CMAKE_SOURCE_DIR}/ui/dist" CACHE PATH "The built page that the program holds")
option(TAVIK_DEV_PAGE "Open the page from the development server (127.0.0.1:1440) under its looser policy" OFF)

add_executable(make_page_table cmake/page_table/make_page_table.cpp)
target_include_directories(make_page_table PRIVATE src)
target_link_libraries(make_page_table PRIVATE PkgConfig::BROTLI OpenSSL::Crypto)

# tavik_page_table(<target> <page folder> <qualified function name> [extra dependencies...]):
# a static library defining the function that gives the folder's table.
function(tavik_page_table target folder function)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/page_table/${target}.cpp)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(OUTPUT ${out}
    COMMAND make_page_table ${folder} ${out} ${function}
    DEPENDS make_page_table ${files} ${ARGN}
    COMMENT "Packing the page files of ${folder}"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC tavik_lib)
endfunction()

set(page_build_steps)
if(NOT EXISTS ${TAVIK_PAGE_DIR}/index.html AND TAVIK_PAGE_DIR STREQUAL "${CMAKE_SOURCE_DIR}/ui/dist")
  add_custom_command(OUTPUT ${TAVIK_PAGE_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -DUI_DIR=${CMAKE_SOURCE_DIR}/ui -P ${CMAKE_SOURCE_DIR}/cmake/page_table/build_page.cmake
    COMMENT "Building the page in ui/ (npm run build)"
    VERBATIM)
  set(page_build_steps ${TAVIK_PAGE_DIR}/index.html)
endif()
tavik_page_table(tavik_page ${TAVIK_PAGE_DIR} platform::page_files ${page_build_steps})

if(TAVIK_DEV_PAGE)
  target_compile_definitions(tavik_lib PUBLIC TAVIK_DEV_PAGE=1)
endif()

if(TAVIK_TESTS)
  tavik_page_table(tavik_page_fixture ${CMAKE_SOURCE_DIR}/tests/platform/page_fixture
                   platform_test::fixture_page_files)
endif()
