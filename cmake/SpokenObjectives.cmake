# The objectives' voice-overs, made at build time: espeak-ng speaks each line of
# assets/voice/objectives.txt (line n is the objective of level n), sox trims the silence at
# both ends and turns it into 8 kHz mono 4-bit IMA ADPCM (4 kB a second), and embed_voices.cmake
# writes the streams into objective_voices.cpp, which the content library compiles. No voice
# file is kept in the repository. Without espeak-ng or sox the generated file holds no voices
# and every level plays its chime instead.
#
# Adds the generated source to `target`.
function(add_spoken_objectives target)
  set(out ${CMAKE_BINARY_DIR}/spoken_objectives)
  set(source ${out}/objective_voices.cpp)
  set(sentences_file ${CMAKE_SOURCE_DIR}/assets/voice/objectives.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sentences_file})
  file(STRINGS ${sentences_file} sentences ENCODING UTF-8)
  # Programs of the build machine, also when cross-compiling (the browser build).
  find_program(ESPEAK_NG espeak-ng NO_CMAKE_FIND_ROOT_PATH)
  find_program(SOX sox NO_CMAKE_FIND_ROOT_PATH)
  set(rate 8000)
  set(streams)
  if(ESPEAK_NG AND SOX)
    list(LENGTH sentences count)
    math(EXPR last "${count} - 1")
    foreach(n RANGE ${last})
      list(GET sentences ${n} sentence)
      # One text file per line, rewritten only when its line changes, so that editing one
      # objective speaks that one again.
      file(CONFIGURE OUTPUT ${out}/objective_${n}.txt CONTENT "${sentence}\n" @ONLY)
      add_custom_command(
        OUTPUT ${out}/objective_${n}.ima
        COMMAND ${ESPEAK_NG} -v en -s 160 -f ${out}/objective_${n}.txt -w ${out}/objective_${n}.wav
        COMMAND ${SOX} ${out}/objective_${n}.wav -r ${rate} -c 1 -t ima ${out}/objective_${n}.ima
                silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
        DEPENDS ${out}/objective_${n}.txt
        COMMENT "Speaking the objective of level ${n}"
        VERBATIM)
      list(APPEND streams ${out}/objective_${n}.ima)
    endforeach()
  else()
    message(STATUS "espeak-ng or sox not found: the objectives' voice-overs are chimes")
  endif()
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DSENTENCES=${sentences_file} -DRATE=${rate}
            "-DSTREAMS=${streams}" -P ${CMAKE_SOURCE_DIR}/cmake/embed_voices.cmake
    DEPENDS ${streams} ${sentences_file} ${CMAKE_SOURCE_DIR}/cmake/embed_voices.cmake
    COMMENT "Embedding the objectives' voice-overs"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
