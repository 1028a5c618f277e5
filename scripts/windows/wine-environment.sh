# Sourced by the Windows scripts: a Wine of the project's own for running the
# Windows executables on this machine. WINEPREFIX defaults to a prefix in the
# Windows build folder; it is made on first use (about 14 s), with Wine's crash
# dialog off (a crash then fails with a backtrace instead of waiting forever)
# and nothing reaching the desktop's menus or sound devices.
# Call wine_use_graphics and wine_start_services before running tests (see BUILD-NOTES: ctest hangs
# on Wine's background services otherwise).

export WINEPREFIX=${WINEPREFIX:-$(realpath -m "${PELLIX_WINDOWS_BUILD:-build-windows}/wine-prefix")}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="winemenubuilder.exe=d;winealsa.drv=d;winepulse.drv=d"
export WINEARCH=win64

wine_prepare_prefix() {
    if [ ! -f "$WINEPREFIX/.pellix-ready" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.pellix-ready"
    fi
}

# Which graphics driver Wine uses: "null" for programs without a display (the
# test executables: the framework's hidden message window needs a driver, and
# without one no window is made and messages from other threads are lost), or
# "x11" for windows on the X display.
wine_use_graphics() {
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d "$1" /f >/dev/null 2>&1
}

# Wine in Japanese: Wine takes its display language from the Unix locale, and
# converts window titles for X with it, so the locale must exist (this machine
# generates none). It is compiled once into the Windows build folder from the
# locales package's sources, and moved into place only when complete; prints
# the LOCPATH that holds it.
wine_japanese_locale() {
    local folder status=0
    folder=$(realpath -m "${PELLIX_WINDOWS_BUILD:-build-windows}/locale")
    if [ ! -f "$folder/ja_JP.UTF-8/LC_CTYPE" ]; then
        mkdir -p "$folder"
        rm -rf "$folder/ja_JP.UTF-8.new"
        # Status 1: written, with warnings about the locale's sources.
        localedef -i ja_JP -f UTF-8 "$folder/ja_JP.UTF-8.new" >/dev/null || status=$?
        if [ "$status" -gt 1 ] || [ ! -f "$folder/ja_JP.UTF-8.new/LC_CTYPE" ]; then
            echo "could not compile the Japanese locale for Wine (localedef status $status)" >&2
            return 1
        fi
        mv "$folder/ja_JP.UTF-8.new" "$folder/ja_JP.UTF-8"
    fi
    echo "$folder"
}

wine_start_services() {
    wine_prepare_prefix
    # A server left from an earlier step (the build's test discovery) would
    # refuse to become persistent: end it first.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    # Wine's background services start with the first program; a second one
    # finds them running (a test started while they still came up once
    # failed without any output).
    wine cmd /c exit >/dev/null 2>&1 || true
    wine cmd /c exit >/dev/null 2>&1 || true
    # Wine's desktop process starts with the first program that makes a
    # window, and keeps that program's standard error open for as long as it
    # lives: a test that started it was seen as running until the end of the
    # whole run. Started here, it holds nothing of anyone's.
    wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

wine_stop_services() {
    wineserver -k 2>/dev/null || true
}
