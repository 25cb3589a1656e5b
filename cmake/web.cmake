# The browser builds' programs, included by CMakeLists.txt when building with Emscripten.
#
# The page (preset "web", target train-game-web): the game as train-game.js + .wasm + .data
# (the levels and fonts, preloaded) and the spoken lines in voice-objectives.data and
# voice-announcements.data (fetched after the first frame), written next to the page's own
# files from web/, each also kept gzip-compressed (the page's own files too) so that the server
# sends the smaller copy as it stands. The page's analytics script (web/analytics/) is bundled with its SDKs from npm by
# esbuild, both locked in web/analytics/package-lock.json, into analytics.js beside them.
#
# The suites (preset "node", target node_suites): the headless suites as WebAssembly programs
# run by node, reading the source folder's files directly; those that need a display (render)
# or SQLite (prefs_sqlite) are left out. GoogleTest is built from the sources Debian ships.

file(GLOB web_page_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(web_app_sources browser_prefs frame_step input_queue sound touch_tracker ui_lookup web_ads
    web_analytics web_input web_main)
list(TRANSFORM web_app_sources PREPEND ${CMAKE_SOURCE_DIR}/src/app/)
list(TRANSFORM web_app_sources APPEND .cpp)

add_executable(train-game-web ${web_app_sources})
set_target_properties(train-game-web PROPERTIES OUTPUT_NAME train-game SUFFIX .js)
target_include_directories(train-game-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(train-game-web PRIVATE render content)
target_compile_definitions(train-game-web PRIVATE TRAIN_GAME_AUDIO=1)
# The fonts travel cut down to the characters the game's sources and levels use.
set(web_fonts ${CMAKE_BINARY_DIR}/assets/fonts)
file(GLOB font_files ${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/assets/levels/*.json)
set(subset_fonts ${font_files})
list(TRANSFORM subset_fonts REPLACE "^.*/" "${web_fonts}/")
add_custom_command(OUTPUT ${subset_fonts} ${web_fonts}/LICENSE
  COMMAND node tools/subset-fonts.mjs ${web_fonts} ${font_files} --text src assets/levels
  COMMAND ${CMAKE_COMMAND} -E copy assets/fonts/LICENSE ${web_fonts}/LICENSE
  DEPENDS ${font_files} ${text_sources} ${CMAKE_SOURCE_DIR}/tools/subset-fonts.mjs
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "The fonts cut down to the characters the game uses")
add_custom_target(web_fonts DEPENDS ${subset_fonts} ${web_fonts}/LICENSE)
target_link_options(train-game-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sINITIAL_MEMORY=67108864 -lopenal -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,allocateUTF8
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels"
  "SHELL:--preload-file ${web_fonts}@/assets/fonts")
add_dependencies(train-game-web web_fonts)
set(web_analytics ${CMAKE_SOURCE_DIR}/web/analytics)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/analytics.js
  COMMAND npm ci --no-audit --no-fund --ignore-scripts
  COMMAND node_modules/.bin/esbuild analytics.js --bundle --minify --format=iife --target=es2020
          --outfile=${CMAKE_BINARY_DIR}/analytics.js
  COMMAND gzip -9 -n -k -f ${CMAKE_BINARY_DIR}/analytics.js
  DEPENDS ${web_analytics}/analytics.js ${web_analytics}/package.json ${web_analytics}/package-lock.json
  WORKING_DIRECTORY ${web_analytics}
  COMMENT "The page's analytics script with its SDKs (esbuild)")
add_custom_target(web_analytics_script DEPENDS ${CMAKE_BINARY_DIR}/analytics.js)
add_dependencies(train-game-web web_analytics_script)
set_property(TARGET train-game-web APPEND PROPERTY LINK_DEPENDS ${web_page_files} ${subset_fonts})
add_custom_command(TARGET train-game-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_files} ${CMAKE_BINARY_DIR}
  COMMAND gzip -9 -n -k -f train-game.js train-game.wasm train-game.data voice-objectives.data
          voice-announcements.data index.html page.css page.js
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "The page, and gzip copies of what it loads")

if(TRAIN_GAME_NODE_SUITES)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  folder_library(test_support tests/support content GTest::gtest)
  add_custom_target(node_suites)
  function(node_suite name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(left_out IN LISTS ${name}_leave_out)
      list(FILTER sources EXCLUDE REGEX "/${left_out}$")
    endforeach()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    add_test(NAME wasm_${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}>)
    set_tests_properties(wasm_${name} PROPERTIES LABELS wasm TIMEOUT 600)
    add_dependencies(node_suites ${name})
  endfunction()
  # The data folder's cases open the durable SQLite store, which this build does not have.
  set(content_tests_leave_out data_folder_test.cpp)
  node_suite(engine_tests tests/engine engine)
  foreach(service scene_loader ads_sdk capped_file event_analytics progression_analytics rail camera_rig
          daily_calendar rate_prompt store_page)
    node_suite(${service}_tests tests/services/${service} ${service})
  endforeach()
  foreach(suite shell menu level ads analytics content)
    node_suite(${suite}_tests tests/${suite} test_support)
  endforeach()
endif()
