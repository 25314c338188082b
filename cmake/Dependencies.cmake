# Every library the build links, found once; targets link the two interface bundles below.
find_package(Boost 1.81.0 EXACT CONFIG REQUIRED COMPONENTS system url json)
find_package(OpenSSL 3 REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlienc)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)

add_library(tavik_deps INTERFACE)
target_link_libraries(tavik_deps INTERFACE
  Boost::system Boost::url Boost::json Boost::headers
  OpenSSL::SSL OpenSSL::Crypto Threads::Threads fmt::fmt
  PkgConfig::ZSTD PkgConfig::BROTLI PkgConfig::GIO PkgConfig::SECRET)
target_compile_definitions(tavik_deps INTERFACE
  BOOST_ASIO_NO_DEPRECATED BOOST_ASIO_DISABLE_BOOST_COROUTINE)

add_library(tavik_gui_deps INTERFACE)
target_link_libraries(tavik_gui_deps INTERFACE PkgConfig::WEBKIT)
