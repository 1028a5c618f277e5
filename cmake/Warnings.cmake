# Warning flags for the project's own targets (JUCE's sources are compiled
# without them and its headers are included as system headers).
add_library(pellix_warnings INTERFACE)
target_compile_options(pellix_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wconversion -Wsign-conversion -Wold-style-cast -Wnull-dereference)
if(PELLIX_WARNINGS_AS_ERRORS)
    target_compile_options(pellix_warnings INTERFACE -Werror)
endif()
