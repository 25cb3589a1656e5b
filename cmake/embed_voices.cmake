# Writes OUTPUT, a C++ table of spoken lines returned by FUNCTION: for each stream of STREAMS (a
# list of 4-bit ADPCM files at RATE Hz, stream n for line n of SENTENCES) its sentence and its
# bytes. With no streams the table is empty. Run by the build as `cmake -P`.
#
# Given BLOB, the streams are written one after the other into the file BLOB instead, and the
# table holds only where each lies in it: the game reads the file at BLOB_PATH the first time it
# asks for the table and the file is there whole (until then the table is empty).
file(STRINGS ${SENTENCES} sentences ENCODING UTF-8)
if(BLOB)
  set(rows "")
  set(offset 0)
  set(n 0)
  foreach(stream IN LISTS STREAMS)
    file(SIZE ${stream} size)
    list(GET sentences ${n} sentence)
    string(REPLACE "\\" "\\\\" sentence "${sentence}")
    string(REPLACE "\"" "\\\"" sentence "${sentence}")
    string(APPEND rows "        {\"${sentence}\", ${offset}, ${size}},\n")
    math(EXPR offset "${offset} + ${size}")
    math(EXPR n "${n} + 1")
  endforeach()
  if(n EQUAL 0)
    file(WRITE ${BLOB} "")
    set(rows "        {\"\", 0, 0},\n")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${STREAMS} OUTPUT_FILE ${BLOB} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(sentences_name ${SENTENCES} NAME)
  file(WRITE ${OUTPUT}.new "// Made by the build from assets/voice/${sentences_name} (cmake/embed_voices.cmake).
#include <cstdio>
#include <vector>

#include \"content/spoken_objectives.h\"

namespace content {
namespace {
struct Stream {
    std::string_view sentence;
    std::size_t offset, size;
};
constexpr Stream kStreams[] = {
${rows}};
constexpr std::size_t kBytes = ${offset};
}  // namespace

std::span<const PackedVoice> ${FUNCTION}() {
    static std::vector<std::uint8_t> bytes;
    static std::vector<PackedVoice> voices;
    if (!voices.empty() || kBytes == 0) return voices;
    std::FILE* file = std::fopen(\"${BLOB_PATH}\", \"rb\");
    if (!file) return {};
    bytes.resize(kBytes);
    const bool whole = std::fread(bytes.data(), 1, kBytes, file) == kBytes;
    std::fclose(file);
    if (!whole) return {};
    for (const Stream& s : kStreams)
        voices.push_back({s.sentence, ${RATE}, std::span(bytes).subspan(s.offset, s.size)});
    return voices;
}

}  // namespace content
")
  file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.new)
  return()
endif()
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
