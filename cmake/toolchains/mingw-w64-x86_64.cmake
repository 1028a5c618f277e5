# 64-bit Windows from this Linux machine with MinGW-w64 (posix threads).
# Test executables run under Wine (the project's Windows scripts set WINEPREFIX).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELLIX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELLIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELLIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PELLIX_MINGW_PREFIX}-windres)

# The libraries built for Windows by scripts/build-windows.sh (libpng,
# libjpeg-turbo, GoogleTest) live in one prefix beside the compiler's own.
set(CMAKE_FIND_ROOT_PATH /usr/${PELLIX_MINGW_PREFIX} ${PELLIX_WINDOWS_DEPENDENCIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under Wine, through a script that starts a program once
# more when Wine failed to start it at all.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/wine-run.sh)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELLIX_WINDOWS_DEPENDENCIES)
