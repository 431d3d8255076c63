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
    "extern \"C\" const unsigned char ${symbol}[] __asm__(\"${symbol}\");\n"
    "extern \"C\" const unsigned char ${symbol}_end[] __asm__(\"${symbol}_end\");\n")
  string(APPEND table
    "      {\"${file}\", {${symbol}, static_cast<size_t>(${symbol}_end - ${symbol})}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "// Generated from ${FOLDER}; do not edit.
#include <cstddef>

#include \"platform/base/resource_archive.h\"

// The labels carry their assembler names explicitly, so the same text serves targets that put
// an underscore before C names and those that do not.
#ifdef _WIN32
#define RESOURCE_SECTION \".section .rdata,\\\"dr\\\"\\n\"
#define PREVIOUS_SECTION \".text\\n\"
#else
#define RESOURCE_SECTION \".section .rodata\\n\"
#define PREVIOUS_SECTION \".previous\\n\"
#endif

__asm__(
    RESOURCE_SECTION
${assembly}    PREVIOUS_SECTION);

${declarations}
namespace ${NAMESPACE} {

const platform::ResourceArchive& ${FUNCTION}() {
  static const platform::ResourceArchive archive({
${table}  });
  return archive;
}

}  // namespace ${NAMESPACE}
")
