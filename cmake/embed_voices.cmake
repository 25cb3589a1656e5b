# Writes OUTPUT, a C++ table of spoken lines returned by FUNCTION: for each stream of STREAMS (a
# list of 4-bit ADPCM files at RATE Hz, stream n for line n of SENTENCES) its sentence and its
# bytes. With no streams the table is empty. Run by the build as `cmake -P`.
file(STRINGS ${SENTENCES} sentences ENCODING UTF-8)
set(arrays "")
set(rows "")
set(n 0)
foreach(stream IN LISTS STREAMS)
  file(READ ${stream} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # 24 bytes a line keeps the file readable in an editor.
  string(REPEAT "0x..," 24 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  list(GET sentences ${n} sentence)
  string(REPLACE "\\" "\\\\" sentence "${sentence}")
  string(REPLACE "\"" "\\\"" sentence "${sentence}")
  string(APPEND arrays "constexpr std::uint8_t kVoice${n}[] = {\n    ${bytes}\n};\n")
  string(APPEND rows "        {\"${sentence}\", ${RATE}, kVoice${n}},\n")
  math(EXPR n "${n} + 1")
endforeach()
if(n EQUAL 0)
  set(body "std::span<const PackedVoice> ${FUNCTION}() { return {}; }\n")
else()
  set(body "std::span<const PackedVoice> ${FUNCTION}() {\n    static constexpr PackedVoice kVoices[] = {\n${rows}    };\n    return kVoices;\n}\n")
endif()
get_filename_component(sentences_name ${SENTENCES} NAME)
file(WRITE ${OUTPUT}.new "// Made by the build from assets/voice/${sentences_name} (cmake/embed_voices.cmake).
#include \"content/spoken_objectives.h\"

namespace content {
namespace {
${arrays}}  // namespace

${body}
}  // namespace content
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
