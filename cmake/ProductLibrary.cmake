# A product library exports exactly its plain C names (those starting with the given prefixes)
# and nothing else: hidden visibility for our own code, and a version script that keeps the
# template instantiations of the standard library out of the dynamic symbol table.
function(add_product_library name)
  cmake_parse_arguments(ARG "" "" "EXPORT_PREFIXES;SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set(globals "")
  foreach(prefix IN LISTS ARG_EXPORT_PREFIXES)
    string(APPEND globals "    ${prefix}*;\n")
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  file(WRITE ${script} "{\n  global:\n${globals}  local:\n    *;\n};\n")
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}" "LINKER:--no-undefined")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
