# The web build (emscripten, the `web` preset): the libraries tools/web built for the web
# from Debian's source packages, in LR_WEB_PREFIX. pkg-config finds SDL2, Bullet, FreeType,
# HarfBuzz and FriBidi there (tools/web points PKG_CONFIG_LIBDIR at it); glm, msgpack and
# SQLite are named here.
set(LR_WEB_PREFIX "$ENV{LR_WEB_PREFIX}" CACHE PATH "The web libraries' folder (tools/web --libs prints it)")
if(NOT EXISTS "${LR_WEB_PREFIX}/versions.txt")
  message(FATAL_ERROR "LR_WEB_PREFIX (${LR_WEB_PREFIX}) holds no web libraries: build with tools/web")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${LR_WEB_PREFIX}/lib/pkgconfig")
# A root of the search, so pkg-config's library folders there are searched as they are.
list(APPEND CMAKE_FIND_ROOT_PATH "${LR_WEB_PREFIX}")
unset(ENV{PKG_CONFIG_PATH})

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${LR_WEB_PREFIX}/include")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${LR_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${LR_WEB_PREFIX}/include")

# C++ exceptions as WebAssembly's own (msgpack reports bad records by throwing); coroutines
# resume each other by tail calls. libc++ here has the coroutine library only under
# std::experimental (platform/coroutine.h), which the compiler calls deprecated.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
