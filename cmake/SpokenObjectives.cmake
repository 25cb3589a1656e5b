# The game's spoken lines, made at build time: espeak-ng speaks each line of a text file of
# assets/voice/ (objectives.txt: line n is the objective of level n; announcements.txt: the
# station's announcements), sox trims the silence at both ends, evens the loudness out (a
# compander, then the peak at -0.5 dBFS: about -16 dBFS RMS), fades it in and out over a few
# milliseconds so that it starts and ends on silence, and turns it into 16 kHz mono 4-bit
# IMA ADPCM (8 kB a second), and embed_voices.cmake writes the streams into a C++ table, which
# the content library compiles. No voice file is kept in the repository. Without espeak-ng or
# sox the generated tables hold no voices and the game plays chimes instead.
#
# With TRAIN_GAME_VOICE_FILES set (the page's build: a folder of its file system), the streams
# of NAME.txt go instead into one file, voice-NAME.data in the build folder, which the game
# reads at TRAIN_GAME_VOICE_FILES/voice-NAME.data once it is there (see embed_voices.cmake), so
# that the page can fetch the voices after its first frame.
#
# Adds the generated sources to `target`.
function(add_spoken_objectives target)
  add_spoken_lines(${target} objectives packedObjectiveVoices)
  add_spoken_lines(${target} announcements packedAnnouncementVoices)
endfunction()

# Speaks assets/voice/NAME.txt into the table returned by FUNCTION (content/spoken_objectives.h).
function(add_spoken_lines target name function)
  set(out ${CMAKE_BINARY_DIR}/spoken_${name})
  set(source ${out}/${name}_voices.cpp)
  set(sentences_file ${CMAKE_SOURCE_DIR}/assets/voice/${name}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sentences_file})
  file(STRINGS ${sentences_file} sentences ENCODING UTF-8)
  # Programs of the build machine, also when cross-compiling (the browser build).
  find_program(ESPEAK_NG espeak-ng NO_CMAKE_FIND_ROOT_PATH)
  find_program(SOX sox NO_CMAKE_FIND_ROOT_PATH)
  set(rate 16000)
  set(streams)
  if(ESPEAK_NG AND SOX)
    list(LENGTH sentences count)
    math(EXPR last "${count} - 1")
    foreach(n RANGE ${last})
      list(GET sentences ${n} sentence)
      # One text file per line, rewritten only when its line changes, so that editing one
      # objective speaks that one again.
      file(CONFIGURE OUTPUT ${out}/line_${n}.txt CONTENT "${sentence}\n" @ONLY)
      add_custom_command(
        OUTPUT ${out}/line_${n}.ima
        COMMAND ${ESPEAK_NG} -v en -s 160 -f ${out}/line_${n}.txt -w ${out}/line_${n}.wav
        COMMAND ${SOX} ${out}/line_${n}.wav -r ${rate} -c 1 -t ima ${out}/line_${n}.ima
                silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
                gain -n -3 compand 0.001,0.08 -70,-70,-40,-16,-20,-7,0,-4 -3 -90 0.005 norm -0.5
                reverse fade t 0.01 reverse fade t 0.005
        DEPENDS ${out}/line_${n}.txt
        COMMENT "Speaking line ${n} of ${name}.txt"
        VERBATIM)
      list(APPEND streams ${out}/line_${n}.ima)
    endforeach()
  else()
    message(STATUS "espeak-ng or sox not found: the lines of ${name}.txt are chimes")
  endif()
  set(blob)
  set(blob_file)
  if(TRAIN_GAME_VOICE_FILES)
    set(blob_file ${CMAKE_BINARY_DIR}/voice-${name}.data)
    set(blob -DBLOB=${blob_file} -DBLOB_PATH=${TRAIN_GAME_VOICE_FILES}/voice-${name}.data)
  endif()
  add_custom_command(
    OUTPUT ${source}
    BYPRODUCTS ${blob_file}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DSENTENCES=${sentences_file} -DRATE=${rate}
            -DFUNCTION=${function} "-DSTREAMS=${streams}" ${blob}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_voices.cmake
    DEPENDS ${streams} ${sentences_file} ${CMAKE_SOURCE_DIR}/cmake/embed_voices.cmake
    COMMENT "Embedding the voices of ${name}.txt"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
