#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the
# librarian need, when any of them is missing. Arguments name more packages
# (the fuzzing script adds clang and its runtime this way).
set -euo pipefail

packages=(
    # toolchain
    g++ cmake ninja-build pkg-config ccache clang-format
    # JUCE from Debian and the libraries its modules read headers of
    juce-modules-source libasound2-dev libfreetype-dev libx11-dev libpng-dev libjpeg-dev zlib1g-dev
    # tests
    libgtest-dev libgmock-dev xvfb xauth xdotool xclip imagemagick unzip python3
    # checks of the installed desktop entry and file kinds
    desktop-file-utils libxml2-utils
    # interface fonts: Latin and Japanese in one face, and a Latin bold face
    fonts-ipaexfont-gothic fonts-liberation2
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
