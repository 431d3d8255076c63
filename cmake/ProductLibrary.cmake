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

# The Windows DLL of a product library: exactly the undecorated names of EXPORTS, through a
# module-definition file generated from that list (the linker matches each name to its
# stdcall-decorated symbol), and the library's resource script compiled into the DLL.
function(add_windows_product_library name)
  cmake_parse_arguments(ARG "" "RESOURCE_FOLDER" "EXPORTS;SOURCES" ${ARGN})
  set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
  list(JOIN ARG_EXPORTS "\n  " lines)
  file(WRITE ${definitions} "LIBRARY ${name}.dll\nEXPORTS\n  ${lines}\n")
  get_filename_component(folder_name ${ARG_RESOURCE_FOLDER} NAME)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.rc)
  # The scripts name controls and styles symbolically, as resource editors write them.
  file(WRITE ${script} "#include <windows.h>\n#include <commctrl.h>\n#define IDC_STATIC (-1)\n"
                       "#include \"${ARG_RESOURCE_FOLDER}/${folder_name}.rc\"\n")
  add_library(${name} SHARED ${ARG_SOURCES} ${definitions} ${script})
  set_target_properties(${name} PROPERTIES PREFIX "")
  set_source_files_properties(${script} PROPERTIES INCLUDE_DIRECTORIES ${ARG_RESOURCE_FOLDER})
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS "${ARG_RESOURCE_FOLDER}/*")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${resource_files}")
  target_link_options(${name} PRIVATE "LINKER:--enable-stdcall-fixup")
  set(${name}_WINDOWS_EXPORTS ${ARG_EXPORTS} CACHE INTERNAL "exports of ${name}.dll")
endfunction()
