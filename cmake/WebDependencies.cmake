# The browser build's libraries: built by scripts/web.sh from Debian's sources into one prefix
# (CROSTIC_WEB_PREFIX), under the same target names the desktop build gets from find_package.
if(NOT CROSTIC_WEB_PREFIX)
  message(FATAL_ERROR "CROSTIC_WEB_PREFIX names the prefix that scripts/web.sh builds")
endif()
set(prefix ${CROSTIC_WEB_PREFIX})

function(crostic_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/${archive})
  set(dirs)
  foreach(dir ${ARGN})
    list(APPEND dirs ${prefix}/include/${dir})
  endforeach()
  target_include_directories(${target} INTERFACE ${prefix}/include ${dirs})
endfunction()

crostic_web_library(SDL2::SDL2 libSDL2.a SDL2)
crostic_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2)
target_link_libraries(SDL2_image::SDL2_image INTERFACE SDL2::SDL2)
crostic_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
crostic_web_library(Freetype::Freetype libfreetype.a freetype2)
crostic_web_library(PkgConfig::HARFBUZZ libharfbuzz.a harfbuzz)
crostic_web_library(PkgConfig::FRIBIDI libfribidi.a fribidi)
crostic_web_library(SQLite::SQLite3 libsqlite3.a)
crostic_web_library(ZLIB::ZLIB libz.a)
crostic_web_library(OpenSSL::Crypto libcrypto.a)

# Header-only as the browser build uses them.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${prefix}/include)
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_include_directories(fmt::fmt INTERFACE ${prefix}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
target_include_directories(spdlog::spdlog INTERFACE ${prefix}/include)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
# The page has no libcurl: the analytics go out through the browser's fetch instead.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/analytics/CurlTransport.cpp PROPERTIES HEADER_FILE_ONLY ON)

# Exceptions are caught in the game (malformed tables, bad input), so they must work here too.
add_compile_options(-fexceptions)
# The toolchain's libc++ has only the experimental coroutine library (see platform/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
