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
               ${CMAKE_SOURCE_DIR}/src/web/shell.html ${CMAKE_SOURCE_DIR}/src/web/one_tab.js
               ${CMAKE_SOURCE_DIR}/src/web/loading.js ${CMAKE_SOURCE_DIR}/src/web/manifest.webmanifest
               ${CMAKE_SOURCE_DIR}/src/web/service_worker.js)

  # The folder a web server publishes, build-web/site: exactly these files, each as
  # "WHERE IT COMES FROM|ITS NAME THERE", and the worker that keeps them all for a start
  # without a network. A file the page comes to need is one line more.
  set(site_files
    "${CMAKE_SOURCE_DIR}/src/web/shell.html|index.html"
    "${CMAKE_SOURCE_DIR}/src/web/one_tab.js|one_tab.js"
    "${CMAKE_SOURCE_DIR}/src/web/loading.js|loading.js"
    "${CMAKE_BINARY_DIR}/vorlin.js|vorlin.js"
    "${CMAKE_BINARY_DIR}/vorlin.wasm|vorlin.wasm"
    "${CMAKE_BINARY_DIR}/vorlin.data|vorlin.data"
    "${VORLIN_ASSET_DIR}/icons/vorlin-192.png|icon.png"
    "${VORLIN_ASSET_DIR}/icons/vorlin-512.png|icon-512.png"
    "${CMAKE_SOURCE_DIR}/src/web/manifest.webmanifest|manifest.webmanifest")
  set(site ${CMAKE_BINARY_DIR}/site)
  # Made afresh at every link, so that nothing a former build left stays published.
  set(copies COMMAND ${CMAKE_COMMAND} -E rm -rf ${site} COMMAND ${CMAKE_COMMAND} -E make_directory ${site})
  set(names "")
  set(offline_files "")
  foreach(entry IN LISTS site_files)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 from)
    list(GET entry 1 name)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${from} ${site}/${name})
    string(APPEND names "${name}\n")
    list(APPEND offline_files ${name})
  endforeach()
  string(APPEND names "service_worker.js\n")
  # The browser test holds the folder to this list.
  file(WRITE ${CMAKE_BINARY_DIR}/site-files.txt "${names}")
  add_custom_command(TARGET vorlin POST_BUILD ${copies}
    COMMAND ${CMAKE_COMMAND} -DDIR=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/web/service_worker.js
            "-DFILES=${offline_files}" -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
    VERBATIM)
endfunction()

# The game's simulation as the web game builds it, with a bot that plays and hands back its
# replays, for the test that verifies them natively (tests/web/replay_test.mjs); not published.
function(add_web_replay_bot)
  add_executable(vorlin_replay_bot tests/web/replay_bot.cpp tests/web/bot_run.cpp)
  set_target_properties(vorlin_replay_bot PROPERTIES SUFFIX ".js")
  target_link_libraries(vorlin_replay_bot PRIVATE vorlin_shell)
  target_link_options(vorlin_replay_bot PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    "SHELL:--preload-file ${VORLIN_ASSET_DIR}@/assets"
    "SHELL:--exclude-file *icons*"
    -sEXPORTED_FUNCTIONS=_main,_vorlin_bot_replay
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
  set_property(TARGET vorlin_replay_bot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/replay_bot.html)
  set(page ${CMAKE_BINARY_DIR}/replay_bot)
  add_custom_command(TARGET vorlin_replay_bot POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/replay_bot.html
            ${CMAKE_BINARY_DIR}/vorlin_replay_bot.js ${CMAKE_BINARY_DIR}/vorlin_replay_bot.wasm
            ${CMAKE_BINARY_DIR}/vorlin_replay_bot.data ${page}
    VERBATIM)
endfunction()
