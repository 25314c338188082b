# The page's files, held in the program: make_page_table packs the built page into a table at build
# time, and tavik_page holds it. By default the page is built from ui/ into the build folder whenever
# its sources change; TAVIK_PREBUILT_PAGE names an already built page instead.
set(TAVIK_PREBUILT_PAGE "" CACHE PATH "An already built page for the program to hold (default: build ui/)")
option(TAVIK_DEV_PAGE "Open the page from the development server (127.0.0.1:1440) under its looser policy" OFF)

add_executable(make_page_table cmake/page_table/make_page_table.cpp)
target_include_directories(make_page_table PRIVATE src)
target_link_libraries(make_page_table PRIVATE PkgConfig::BROTLI OpenSSL::Crypto)

# tavik_page_table(<target> <page folder> <qualified function name> [dependencies...]): a static
# library defining the function that gives the folder's table. Without dependencies the folder's own
# files are the dependencies.
function(tavik_page_table target folder function)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/page_table/${target}.cpp)
  set(depends ${ARGN})
  if(NOT depends)
    file(GLOB_RECURSE depends CONFIGURE_DEPENDS ${folder}/*)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND make_page_table ${folder} ${out} ${function}
    DEPENDS make_page_table ${depends}
    COMMENT "Packing the page files of ${folder}"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_link_libraries(${target} PUBLIC tavik_lib)
endfunction()

if(TAVIK_PREBUILT_PAGE)
  tavik_page_table(tavik_page ${TAVIK_PREBUILT_PAGE} platform::page_files)
else()
  set(page_dir ${CMAKE_CURRENT_BINARY_DIR}/page)
  set(ui ${CMAKE_SOURCE_DIR}/ui)
  file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS ${ui}/src/*)
  add_custom_command(OUTPUT ${page_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -DUI_DIR=${ui} -DOUT_DIR=${page_dir} -DNODE_DIR=${TAVIK_NODE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/page_table/build_page.cmake
    DEPENDS ${page_sources} ${ui}/index.html ${ui}/package.json ${ui}/package-lock.json ${ui}/vite.config.ts
            ${ui}/tsconfig.json ${CMAKE_SOURCE_DIR}/cmake/page_table/build_page.cmake
    COMMENT "Building the page from ui/ (npm run build)"
    VERBATIM)
  tavik_page_table(tavik_page ${page_dir} platform::page_files ${page_dir}/index.html)
endif()

if(TAVIK_DEV_PAGE)
  target_compile_definitions(tavik_lib PUBLIC TAVIK_DEV_PAGE=1)
endif()

if(TAVIK_TESTS)
  tavik_page_table(tavik_page_fixture ${CMAKE_SOURCE_DIR}/tests/platform/page_fixture
                   platform_test::fixture_page_files)
endif()
