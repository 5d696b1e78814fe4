#!/usr/bin/env bash
# Makes the Debian package of both programs, dist/spwk_VERSION_ARCH.deb, from a release build
# of this checkout: the programs (and their upper-case names), the manual pages, the bash
# completion, the README, the copyright and a changelog. The version is the programs' own
# (git describe). Usage: scripts/package.sh [OUTPUT-FOLDER]; prints the package's path.
# SPW_PACKAGE_BUILD names a build folder to package as it is (the tests use their own build);
# without it a release build with Debian's hardening flags is made in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-dist}")
build=${SPW_PACKAGE_BUILD:-build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if [ -z "${SPW_PACKAGE_BUILD:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSPW_SANITIZE=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
  cmake --build "$build" -j"$(nproc)" --target spwk spwtrk > /dev/null 2>&1 ||
    { echo "package.sh: the build failed (cmake --build $build)" >&2; exit 1; }
fi
version=$(sed -n 's/^#define SPW_PROGRAM_VERSION "\(.*\)"$/\1/p' "$build/generated/spw_version.h")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package.sh: the build holds no version" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
DESTDIR=$root cmake --install "$build" --prefix /usr > /dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/spwk" "$root/usr/bin/spwtrk"

# Debian's places: compressed manual pages (the upper-case names as links), the licence as
# the copyright file, a changelog.
doc=$root/usr/share/doc/spwk
man=$root/usr/share/man/man1
gzip -9n "$man/spwk.1" "$man/spwtrk.1"
ln -s spwk.1.gz "$man/SPWK.1.gz"
ln -s spwtrk.1.gz "$man/SPWTRK.1.gz"
rm "$doc/LICENSE"
{
  printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
  printf 'Upstream-Name: spwk\n\nFiles: *\nCopyright: 2027 The SPWK developers\nLicense: Expat\n'
  sed -e '1,/^$/d' -e 's/^$/./' -e 's/^/ /' LICENSE
} > "$doc/copyright"
date=$(git log -1 --format=%cD 2> /dev/null || date -R)
{
  printf 'spwk (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Built from commit %s.\n' "$(git rev-parse --short HEAD 2> /dev/null || echo unknown)"
  git log -20 --format='  * %s' 2> /dev/null | cut -c1-80 || true
  printf '\n -- SPWK developers <spwk@users.noreply.localhost>  %s\n' "$date"
} | gzip -9n > "$doc/changelog.gz"
chmod -R u=rwX,go=rX "$root"

# The libraries the programs link (dpkg-shlibdeps), and the packages they read at run time:
# the console and stroke fonts of the charts and the default file browser; printing goes
# through the print client when there is one.
mkdir -p "$stage/debian"
printf 'Source: spwk\n\nPackage: spwk\nArchitecture: any\n' > "$stage/debian/control"
libs=$(cd "$stage" && dpkg-shlibdeps -O -e"$root/usr/bin/spwk" -e"$root/usr/bin/spwtrk" 2> /dev/null |
       sed -n 's/^shlibs:Depends=//p')
mkdir -p "$root/DEBIAN"
cat > "$root/DEBIAN/control" << CONTROL
Package: spwk
Version: $version
Architecture: $arch
Maintainer: SPWK developers <spwk@users.noreply.localhost>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $libs, console-data, console-setup-linux, hershey-fonts-data, less
Recommends: cups-client
Section: utils
Priority: optional
Description: disk map and change tracker for the terminal
 spwk walks a drive, keeps one record per directory in a tree-map file and
 shows the tree with each directory's own size, branch total, file count and
 share of the disk; it drills down by extension, draws pie and bar charts and
 prints the tree.
 .
 spwtrk snapshots every file of a drive, reports the files added, deleted and
 changed since the last snapshot, keeps eleven generations of reports and
 draws the trend of the space in use.
CONTROL
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) > "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/spwk_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
echo "$deb"
