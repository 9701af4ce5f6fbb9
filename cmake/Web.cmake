# The web version: the game compiled to WebAssembly with Emscripten (configured through
# emcmake by scripts/web), linked against the libraries scripts/web-deps builds from Debian's
# source packages into one prefix, TIDECATCH_WEB_PREFIX.
#
# Sets TIDECATCH_WEB_LIBS (what the engine links), TIDECATCH_WEB_GAME_LIBS (what the game
# links itself) and defines tidecatch_add_web_page(), which
# makes the page in the build folder: index.html, tidecatch.js, tidecatch.wasm and
# tidecatch.data (the assets folder, packed).

set(TIDECATCH_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps installed the web libraries")
if(NOT TIDECATCH_WEB_PREFIX OR NOT EXISTS "${TIDECATCH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TIDECATCH_WEB_PREFIX \"${TIDECATCH_WEB_PREFIX}\" holds no web libraries; "
                      "build the web version with scripts/web, which makes them first")
endif()
list(APPEND CMAKE_PREFIX_PATH "${TIDECATCH_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${TIDECATCH_WEB_PREFIX}")

find_package(SDL2 2.0.18 REQUIRED CONFIG)
# SDL2_image decodes PNG and JPEG with its own stb_image, but its package file still asks
# for libpng and libjpeg: empty stand-ins answer that.
foreach(stand_in PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${stand_in})
    add_library(${stand_in} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_library(TIDECATCH_WEB_SQLITE sqlite3 REQUIRED NO_DEFAULT_PATH
             PATHS "${TIDECATCH_WEB_PREFIX}/lib")

add_library(tidecatch_web_sqlite STATIC IMPORTED)
set_target_properties(tidecatch_web_sqlite PROPERTIES
                      IMPORTED_LOCATION "${TIDECATCH_WEB_SQLITE}"
                      INTERFACE_INCLUDE_DIRECTORIES "${TIDECATCH_WEB_PREFIX}/include")

# The engine includes <SDL.h> as the desktop's pkg-config flags allow.
add_library(tidecatch_web_sdl INTERFACE)
target_include_directories(tidecatch_web_sdl INTERFACE "${TIDECATCH_WEB_PREFIX}/include/SDL2")
target_link_libraries(tidecatch_web_sdl INTERFACE SDL2_image::SDL2_image-static
                      SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)

set(TIDECATCH_WEB_LIBS tidecatch_web_sdl tidecatch_web_sqlite pugixml::pugixml
    nlohmann_json::nlohmann_json)
# What the game's own sources include (the usage store, the dump).
set(TIDECATCH_WEB_GAME_LIBS tidecatch_web_sqlite nlohmann_json::nlohmann_json)

function(tidecatch_add_web_page)
  set(web_dir ${CMAKE_SOURCE_DIR}/src/web)
  add_executable(tidecatch ${web_dir}/main.cpp)
  target_link_libraries(tidecatch PRIVATE tidecatch_game)
  # Every object of both archives: the web bridge and the page's entry points are reached
  # only from the page's script.
  target_link_options(tidecatch PRIVATE "LINKER:--whole-archive" $<TARGET_FILE:tidecatch_game>
                      "LINKER:--no-whole-archive")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  set(page_files ${web_dir}/pre.js ${web_dir}/index.html)
  target_link_options(tidecatch PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
    -sEXIT_RUNTIME=0
    # SDL's Web Audio backend calls two functions of Emscripten's script library. Their
    # names start with "$", which does not survive the generator's quoting: a response file
    # carries them.
    "@${CMAKE_CURRENT_BINARY_DIR}/web-link.rsp"
    "SHELL:--pre-js ${web_dir}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  )
  set_property(TARGET tidecatch APPEND PROPERTY LINK_DEPENDS ${page_files})
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET tidecatch APPEND PROPERTY LINK_DEPENDS ${asset_files})
  set_target_properties(tidecatch PROPERTIES SUFFIX ".js")
  add_custom_command(TARGET tidecatch POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html
                             $<TARGET_FILE_DIR:tidecatch>/index.html
                     COMMENT "The page: index.html")
endfunction()
