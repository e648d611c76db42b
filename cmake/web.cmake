# The browser build, which scripts/web.sh configures with Emscripten: the same sources, linked
# against static WebAssembly builds of the libraries, with the assets a native build drew
# packed into the page's files.
set(VORLIN_ASSET_DIR "" CACHE PATH "The assets a native build drew (its build/assets)")
if(NOT EXISTS "${VORLIN_ASSET_DIR}/manifest.txt")
  message(FATAL_ERROR "VORLIN_ASSET_DIR must name a native build's asset folder; scripts/web.sh sets it")
endif()

# Emscripten brings its own OpenAL, over Web Audio.
target_link_options(vorlin_openal INTERFACE -lopenal)
find_package(Vorbis CONFIG REQUIRED)
target_link_libraries(vorlin_vorbisfile INTERFACE Vorbis::vorbisfile)

# SDL's libraries built static only give their targets a -static name.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()
# emcc puts its own old SDL headers on the system path: ours must come first.
get_target_property(sdl_include_dirs SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS sdl_include_dirs)
  add_compile_options("-I${dir}")
endforeach()

function(add_web_game)
  add_executable(vorlin src/web_main.cpp)
  set_target_properties(vorlin PROPERTIES SUFFIX ".js")
  target_link_libraries(vorlin PRIVATE vorlin_shell)
  target_link_options(vorlin PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js"
    "SHELL:--preload-file ${VORLIN_ASSET_DIR}@/assets"
    "SHELL:--exclude-file *icons*"
    -sEXPORTED_FUNCTIONS=_main,_vorlin_state,_vorlin_interrupt
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
  # The page's files are copied after the link: a change to one of them links again.
  set_property(TARGET vorlin APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/pre.js
               ${CMAKE_SOURCE_DIR}/src/web/shell.html ${CMAKE_SOURCE_DIR}/src/web/one_tab.js)
  # The page around the game, its guard against a second tab, and its icon.
  add_custom_command(TARGET vorlin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/shell.html ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/web/one_tab.js ${CMAKE_BINARY_DIR}/one_tab.js
    COMMAND ${CMAKE_COMMAND} -E copy ${VORLIN_ASSET_DIR}/icons/vorlin-192.png ${CMAKE_BINARY_DIR}/icon.png
    VERBATIM)
endfunction()
