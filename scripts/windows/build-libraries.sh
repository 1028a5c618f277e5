#!/usr/bin/env bash
# Builds what Debian's JUCE lacks for Windows, with MinGW-w64, from Debian's
# own source packages: libpng and libjpeg-turbo (Debian's JUCE has its bundled
# copies removed and Debian has no MinGW packages of them), and GoogleTest
# from /usr/src/googletest. Installs them into PREFIX (the first argument),
# with the two libraries' licences in PREFIX/share/licences; a library already
# there is not built again.
set -euo pipefail

prefix=$(realpath -m "$1")
work="$prefix/../sources"
mkdir -p "$prefix" "$work"
host=x86_64-w64-mingw32
toolchain=$(realpath "$(dirname "$0")/../../cmake/toolchains/mingw-w64-x86_64.cmake")
cmake_for_windows=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR= -Wno-dev)

# Debian's source packages, through a source list of our own made at run time
# from the machine's own apt sources (the same archive, as deb-src), so that
# neither the machine's configuration nor this repository names a mirror.
fetch_debian_source() { # PACKAGE: leaves the unpacked tree's path in $source_tree
    local package=$1 apt_dir="$work/apt"
    if ! compgen -G "$work/$package-*/" >/dev/null; then
        mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -e "$file" ] && sed 's/^Types: deb$/Types: deb-src/' "$file" >"$apt_dir/sources/$(basename "$file")"
        done
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources/from-sources-list.list"
        fi
        local apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
            -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1)
        [ -f "$apt_dir/lists/updated" ] || { apt-get "${apt_options[@]}" -qq update && touch "$apt_dir/lists/updated"; }
        # The newest version first; the archive here may lack the sources of an
        # update, and then the release's own version is taken.
        local release
        release=$(. /etc/os-release && echo "$VERSION_CODENAME")
        (cd "$work" && { apt-get "${apt_options[@]}" -qq source "$package" >/dev/null 2>&1 ||
            apt-get "${apt_options[@]}" -qq source "$package/$release" >/dev/null; })
    fi
    source_tree=$(compgen -G "$work/$package-*/" | head -1)
}

if [ ! -f "$prefix/lib/libz.a" ]; then
    # The zlib of Debian's MinGW package, where CMake and the other two find it.
    mkdir -p "$prefix/lib" "$prefix/include"
    cp /usr/$host/lib/libz.a "$prefix/lib/"
    cp /usr/$host/include/zlib.h /usr/$host/include/zconf.h "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libpng16.a" ] && [ ! -f "$prefix/lib/libpng.a" ]; then
    fetch_debian_source libpng1.6
    cmake -S "$source_tree" -B "$work/build-libpng" "${cmake_for_windows[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
    cmake --build "$work/build-libpng" --target install >/dev/null
fi

if [ ! -f "$prefix/lib/libjpeg.a" ]; then
    fetch_debian_source libjpeg-turbo
    cmake -S "$source_tree" -B "$work/build-libjpeg" "${cmake_for_windows[@]}" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=0 -DWITH_TURBOJPEG=OFF >/dev/null
    cmake --build "$work/build-libjpeg" --target install >/dev/null
    # The framework's image code includes the library's internal header too,
    # and declares the library's "boolean" itself where Windows' RPC headers
    # would otherwise have decided it.
    cp "$source_tree/jpegint.h" "$prefix/include/"
    sed -i 's|^#ifndef __RPCNDR_H__.*|#if 1 /* boolean as the library defines it, whatever Windows headers came first */|' \
        "$prefix/include/jconfig.h"
fi

if [ ! -f "$prefix/lib/libgtest.a" ]; then
    cmake -S /usr/src/googletest -B "$work/build-googletest" "${cmake_for_windows[@]}" \
        -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON >/dev/null
    cmake --build "$work/build-googletest" --target install >/dev/null
fi

# The licences of the two libraries the librarian has compiled in, from the
# same sources, for the installer (the IJG's terms are in its README).
licences="$prefix/share/licences"
if [ ! -f "$licences/libjpeg-turbo.txt" ]; then
    mkdir -p "$licences"
    fetch_debian_source libpng1.6
    cp "$source_tree/LICENSE" "$licences/libpng.txt"
    fetch_debian_source libjpeg-turbo
    { cat "$source_tree/LICENSE.md" && echo && cat "$source_tree/README.ijg"; } >"$licences/libjpeg-turbo.txt.new"
    mv "$licences/libjpeg-turbo.txt.new" "$licences/libjpeg-turbo.txt"
fi
