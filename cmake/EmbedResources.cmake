# Embeds every file of a resource folder into a C++ source that defines a function returning
# them as a platform::ResourceArchive. Used as:
#   embed_resources(TARGET skyplate_core FOLDER ${CMAKE_SOURCE_DIR}/resources/skyplate
#                   FUNCTION SkyplateResources NAMESPACE skyplate)
function(embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;FOLDER;FUNCTION;NAMESPACE" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${ARG_FOLDER}/*")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${ARG_FOLDER} -DOUTPUT=${output}
            -DFUNCTION=${ARG_FUNCTION} -DNAMESPACE=${ARG_NAMESPACE}
            -P ${CMAKE_SOURCE_DIR}/cmake/WriteResourceSource.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/WriteResourceSource.cmake
    COMMENT "Embedding resources of ${ARG_FOLDER}")
  target_sources(${ARG_TARGET} PRIVATE ${output})
endfunction()
