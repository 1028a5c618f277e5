# Use ccache when it is installed. time_macros sloppiness lets JUCE's sources,
# which use __DATE__/__TIME__, be served from the cache.
find_program(PELLIX_CCACHE ccache)
if(PELLIX_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros ${PELLIX_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros ${PELLIX_CCACHE})
endif()
