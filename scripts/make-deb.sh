#!/usr/bin/env bash
# Builds the Debian package of the librarian and the tool from an optimised
# build of its own (build-package/, with Debian's flags for packages and no
# build type's flags on top, as Debian's own packaging builds) into OUT_DIR
# (the first argument, default dist/): pellix-t9-librarian_<version>_<arch>.deb.
# The version is the project's (CMakeLists.txt); the package's changelog must
# begin with it. No maintainer scripts: the desktop, MIME and icon databases
# are updated by the triggers of the packages that own them.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-dist}")
build=build-package
package=pellix-t9-librarian

scripts/install-dependencies.sh dpkg-dev

# Debian's compiler and linker flags for packages (-O2, hardening included);
# any build type but Debug defines NDEBUG (cmake/JuceModules.cmake).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DPELLIX_WARNINGS_AS_ERRORS=ON -DPELLIX_BUILD_TESTS=OFF -DPELLIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target pellix-t9-librarian pellix-t9-tool

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
changelog_version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
if [ "$changelog_version" != "$version" ]; then
    echo "packaging/debian/changelog begins with $changelog_version, the project is $version" >&2
    exit 1
fi
architecture=$(dpkg --print-architecture)

umask 022
stage=$(realpath -m "$build/stage")
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
# Stripped as Debian's own packaging strips programs.
strip --remove-section=.comment --remove-section=.note "$stage"/usr/bin/*

doc=$stage/usr/share/doc/$package
install -d "$doc" "$stage/usr/share/man/man1" "$stage/DEBIAN"
install -m 644 packaging/debian/copyright "$doc/copyright"
# A native package: the changelog is changelog.gz. -n keeps the archive's
# bytes free of a time stamp.
gzip -9n <packaging/debian/changelog >"$doc/changelog.gz"
for page in packaging/debian/*.1; do
    gzip -9n <"$page" >"$stage/usr/share/man/man1/$(basename "$page").gz"
done
find "$stage/usr/share" -type f -exec chmod 644 {} +

# The libraries both programs link, as dpkg-shlibdeps finds them (it reads the
# source's control file, so it runs in a folder that has a minimal one), plus
# what no binary names: the X libraries the framework loads at run time and
# the interface faces.
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$shlibs/debian/control"
linked=$(cd "$shlibs" && dpkg-shlibdeps -O "$stage/usr/bin/pellix-t9-librarian" "$stage/usr/bin/pellix-t9-tool" |
    sed -n 's/^shlibs:Depends=//p')
loaded="libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1"
faces="fonts-ipaexfont-gothic, fonts-liberation2"
# Each package once, the first time it is named.
depends=$(echo "$linked, $loaded, $faces" | tr ',' '\n' | sed 's/^ *//' | awk '!seen[$1]++' | paste -sd, | sed 's/,/, /g')

cat >"$stage/DEBIAN/control" <<EOF
Package: $package
Version: $version
Architecture: $architecture
Maintainer: Pellix T9 Librarian developers <librarian@pellix-t9.example>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: sound
Priority: optional
Description: librarian for the programs of the Pellix T9 synthesizer
 Shows the 14 programs of the Pellix T9 in a list, renames, reorders, copies
 and clears them with undo and redo, receives them from the instrument and
 sends them to it over MIDI system-exclusive messages, and keeps libraries,
 single programs and presets as files. Speaks English and Japanese, and
 brings a virtual instrument for trying it without the hardware.
 .
 pellix-t9-tool lists, converts, compares and transfers the same files from
 the command line.
EOF
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/${package}_${version}_${architecture}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
