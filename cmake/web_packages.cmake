# The packages of the browser builds, taken from Debian's own packages: glm, fmt (header only),
# nlohmann-json and stb as headers, GoogleTest built from the sources Debian ships. Their
# headers are reached through an include folder that holds only them, so that the system's
# include folder (and its libc) never comes before Emscripten's. There are no threads in these
# builds and no SQLite.
set(web_packages ${CMAKE_BINARY_DIR}/packages)
file(MAKE_DIRECTORY ${web_packages}/include)
foreach(dir glm fmt nlohmann stb)
  file(CREATE_LINK /usr/include/${dir} ${web_packages}/include/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${web_packages}/include)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${web_packages}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_packages}/include)
add_library(Threads::Threads INTERFACE IMPORTED)

# The level loader reports bad input with exceptions, and it is the one place that catches
# them. Code built to catch pays on every call that may unwind (Emscripten routes each through a
# JavaScript trampoline), so the page builds only the level reader that way; elsewhere a throw
# still unwinds to that catch. The suites keep catching everywhere: their checks expect throws.
if(TRAIN_GAME_NODE_SUITES)
  add_compile_options(-fexceptions)
else()
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/content/level_data.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
  # The page fetches the spoken lines after its first frame (cmake/SpokenObjectives.cmake).
  set(TRAIN_GAME_VOICE_FILES /assets/voice)
endif()
# Its libc++ has coroutines only as <experimental/coroutine> (see engine/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
