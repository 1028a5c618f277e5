# pellix_embed(TARGET NAMESPACE ns FILES symbol path [symbol path ...])
# Makes a static library that holds the bytes of each file (which may be made
# by the build itself) as `ns::symbol` and `ns::symbolSize`, plus a trailing
# zero byte that is not counted, so text files can be used as C strings.
function(pellix_embed target)
    cmake_parse_arguments(ARG "" "NAMESPACE" "FILES" ${ARGN})
    set(sources)
    while(ARG_FILES)
        list(POP_FRONT ARG_FILES symbol path)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}_${symbol}.cpp)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${path} -DOUTPUT=${output} -DSYMBOL=${symbol}
                    -DNAMESPACE=${ARG_NAMESPACE} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
            DEPENDS ${path} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
            COMMENT "Embedding ${path}")
        list(APPEND sources ${output})
    endwhile()
    add_library(${target} STATIC ${sources})
endfunction()
