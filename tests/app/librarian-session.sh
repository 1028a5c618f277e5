# Sourced by the scripts that drive the real librarian: a fresh home with its
# own settings folder and a private runtime folder (a librarian hands its files
# to one of the same user already running with the same folder, and the
# scripts run side by side), the librarian's output in a log, and the helpers
# below. Needs $app set to the librarian's path.

home=$(mktemp -d)
log=$home/librarian.log
mkdir -m 700 "$home/runtime"
settings="$home/.config/VAKRA/VAKRA Pellix T9 Librarian"
trap 'kill "${app_pid:-}" 2>/dev/null || true; rm -rf "$home"' EXIT

fail() {
    echo "$1" >&2
    cat "$log" >&2
    exit 1
}

# A screenshot in $PELLIX_SCREENSHOT_DIR when it is set.
picture() {
    if [ -n "${PELLIX_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        import -window root "$PELLIX_SCREENSHOT_DIR/$1.png"
    fi
}

# Settings the first run finds, as the elements inside <PreferencesData>.
preferences() {
    mkdir -p "$settings"
    printf '<PreferencesData>%s</PreferencesData>\n' "$1" >"$settings/PreferencesData.xml"
}

# Starts the librarian with the arguments given; its process id in $app_pid.
launch() {
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/runtime "$app" "$@" >"$log" 2>&1 &
    app_pid=$!
}
