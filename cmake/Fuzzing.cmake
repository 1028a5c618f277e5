# libFuzzer instruments every target (JUCE's modules included) for coverage;
# only the fuzz targets link its driver (see fuzz/CMakeLists.txt).
if(PELLIX_FUZZING)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "PELLIX_FUZZING needs clang (libFuzzer); configure with CXX=clang++ CC=clang")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
