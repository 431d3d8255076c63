# Writes OUTPUT: a C++ source that embeds every file below FOLDER with the assembler's .incbin,
# which costs nothing at configure time whatever the files' sizes.
file(GLOB_RECURSE files RELATIVE ${FOLDER} "${FOLDER}/*")
list(SORT files)
set(assembly "")
set(declarations "")
set(table "")
set(index 0)
foreach(file IN LISTS files)
  set(symbol "${FUNCTION}_file${index}")
  string(APPEND assembly
    "    \".balign 16\\n${symbol}:\\n.incbin \\\"${FOLDER}/${file}\\\"\\n${symbol}_end:\\n\"\n")
  string(APPEND declarations
    "extern \"C\" const unsigned char ${symbol}[];\nextern \"C\" const unsigned char ${symbol}_end[];\n")
  string(APPEND table
    "      {\"${file}\", {${symbol}, static_cast<size_t>(${symbol}_end - ${symbol})}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Generated from ${FOLDER}; do not edit.
#include <cstddef>

#include \"platform/base/resource_archive.h\"

__asm__(
    \".section .rodata\\n\"
${assembly}    \".previous\\n\");

${declarations}
namespace ${NAMESPACE} {

const platform::ResourceArchive& ${FUNCTION}() {
  static const platform::ResourceArchive archive({
${table}  });
  return archive;
}

}  // namespace ${NAMESPACE}
")
