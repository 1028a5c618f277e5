# Sanitizers apply to every target, JUCE's modules included, so that
# instrumented and uninstrumented code never share containers.
if(PELLIX_SANITIZERS)
    add_compile_options(-fsanitize=${PELLIX_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${PELLIX_SANITIZERS})
endif()
