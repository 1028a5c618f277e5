# JUCE's module targets are INTERFACE libraries that compile their sources into
# every target linking them, and each pulls in its dependencies' sources too.
# We compile each module once instead, into two static libraries:
#   pellix_juce_core  core, events, data structures (no GUI)
#   pellix_juce_gui   graphics and GUI basics, on top of the first
# The core layer links only the first, so it cannot reach the GUI by accident.
# Debian's JUCE is patched to use the system zlib, libpng and libjpeg.

# On Windows (MinGW-w64) the three come from the libraries the Windows build
# script makes from Debian's sources; text goes through GDI (MinGW has no
# DirectWrite).
find_package(Threads REQUIRED)
if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    set(PELLIX_JUCE_SYSTEM_DEFINITIONS
        JUCE_USE_DIRECTWRITE=0 JUCE_USE_WINRT_MIDI=0 JUCE_ASIO=0
        _WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(PELLIX_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    pkg_check_modules(PELLIX_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg)
    set(PELLIX_JUCE_SYSTEM_DEFINITIONS)
endif()

set(PELLIX_JUCE_DEFINITIONS
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_DISABLE_JUCE_VERSION_PRINTING=1 # keeps the command-line tool's output clean
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    ${PELLIX_JUCE_SYSTEM_DEFINITIONS}
    $<$<CONFIG:Debug>:DEBUG=1>
    $<$<CONFIG:Debug>:_DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)

function(pellix_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
    add_library(${name} STATIC)
    foreach(module IN LISTS ARG_MODULES)
        target_sources(${name} PRIVATE ${JUCE_MODULES_DIR}/${module}/${module}.cpp)
        target_compile_definitions(${name} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()
    target_compile_definitions(${name} PUBLIC ${PELLIX_JUCE_DEFINITIONS})
    target_include_directories(${name} SYSTEM PUBLIC ${JUCE_MODULES_DIR})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

pellix_add_juce_library(pellix_juce_core
    MODULES juce_core juce_events juce_data_structures)
pellix_add_juce_library(pellix_juce_gui
    MODULES juce_graphics juce_gui_basics)
target_link_libraries(pellix_juce_gui PUBLIC pellix_juce_core)

if(WIN32)
    # Statically linked, the executables need only Windows' own DLLs.
    target_link_libraries(pellix_juce_core PUBLIC ZLIB::ZLIB
        winmm ole32 oleaut32 imm32 shlwapi version ws2_32 uuid wininet)
    target_link_options(pellix_juce_core INTERFACE -static)
    target_link_libraries(pellix_juce_gui PRIVATE PNG::PNG JPEG::JPEG PUBLIC dxgi)
    # The framework's GUI objects outgrow the object format's section count
    # without optimisation.
    target_compile_options(pellix_juce_gui PRIVATE $<$<CONFIG:Debug>:-Wa,-mbig-obj>)
else()
    target_link_libraries(pellix_juce_core PUBLIC Threads::Threads ${CMAKE_DL_LIBS} rt z)
    target_link_libraries(pellix_juce_gui PRIVATE PkgConfig::PELLIX_FREETYPE PkgConfig::PELLIX_IMAGE_LIBS)
endif()
