# Checks that every #include of the source tree follows the layers' arrows: app -> render,
# content -> game (shell, menu, level, ads, analytics) -> services -> engine, each layer reading
# those below it; app reaches the game through content; render reads engine and services and
# never game code; the engine includes nothing of ours but itself, and from outside only the
# standard library, glm and fmt. Prints each include that breaks an arrow
# (file, line, what it includes, what the layer may include) and fails when there is one.
# CTest runs it on src/ (the "Layers" case); the layers' own test runs it on small trees of
# tests/tools/layers.
#
#   cmake -DSOURCE_DIR=<a folder holding src/> -P tools/check-layers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<folder holding src/> -P check-layers.cmake")
endif()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

# The layer of each folder of src/.
set(layer_of_engine engine)
set(layer_of_services services)
foreach(folder shell menu level ads analytics)
  set(layer_of_${folder} game)
endforeach()
set(layer_of_content content)
set(layer_of_render render)
set(layer_of_app app)

# What each layer may include.
set(reads_engine engine)
set(reads_services engine services)
set(reads_game engine services game)
set(reads_content engine services game content)
set(reads_render engine services render)
set(reads_app engine services content render app)

# What the engine may take from outside the tree: the C++ standard library (headers without an
# extension, and the C library's own), glm and fmt.
set(c_library assert ctype errno float inttypes limits locale math setjmp signal stdarg stddef
    stdint stdio stdlib string time uchar wchar wctype)
list(TRANSFORM c_library APPEND "\\.h")
list(JOIN c_library "|" c_library)
set(engine_outside "^([a-z_]+|experimental/[a-z_]+|${c_library}|glm/.+|fmt/.+)$")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}/src")
endif()
list(SORT sources)

set(faults 0)
foreach(source ${sources})
  string(REGEX MATCH "^src/([^/]+)/" _ ${source})
  set(folder ${CMAKE_MATCH_1})
  set(layer ${layer_of_${folder}})
  if(NOT layer)
    message("${source}: src/${folder} belongs to no layer")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_2})
    if(quoted STREQUAL "\"")
      string(REGEX MATCH "^([^/]+)/" _ ${header})
      set(target ${layer_of_${CMAKE_MATCH_1}})
      if(NOT target OR NOT target IN_LIST reads_${layer})
        list(JOIN reads_${layer} ", " readable)
        message("${source}:${number}: includes \"${header}\"; ${layer} reads ${readable}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(layer STREQUAL "engine" AND NOT header MATCHES "${engine_outside}")
      message("${source}:${number}: includes <${header}>; the engine takes only the standard "
              "library, glm and fmt from outside")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} faults against the layers' arrows")
endif()
list(LENGTH sources count)
message("Layers: the includes of ${count} files follow the arrows")
