# Writes OUTPUT: a C++ source with the bytes of every file below FOLDER, by relative path.
file(GLOB_RECURSE files RELATIVE ${FOLDER} "${FOLDER}/*")
list(SORT files)
set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS files)
  file(READ "${FOLDER}/${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kFile${index}[] = {\n${bytes}0};\n")
  string(APPEND table "      {\"${file}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Generated from ${FOLDER}; do not edit.
#include \"platform/base/resource_archive.h\"

namespace ${NAMESPACE} {
namespace {
${body}}  // namespace

const platform::ResourceArchive& ${FUNCTION}() {
  static const platform::ResourceArchive archive({
${table}  });
  return archive;
}

}  // namespace ${NAMESPACE}
")
