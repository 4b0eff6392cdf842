# embed_file(TARGET target FILE file FUNCTION name NAMESPACE ns HEADER header)
# Adds to the target a generated source whose function ns::name() returns the file's bytes.
function(embed_file)
  cmake_parse_arguments(ARG "" "TARGET;FILE;FUNCTION;NAMESPACE;HEADER" "" ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_FUNCTION}.cpp")
  set(script "${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ARG_FILE} -DOUTPUT=${output} -DNAMESPACE=${ARG_NAMESPACE}
            -DFUNCTION=${ARG_FUNCTION} -DHEADER=${ARG_HEADER} -P ${script}
    DEPENDS "${ARG_FILE}" "${script}"
    COMMENT "Embedding ${ARG_FILE}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE "${output}")
endfunction()
