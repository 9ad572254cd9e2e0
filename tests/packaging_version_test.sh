#!/usr/bin/env bash
# packaging_version_test.sh -- the project's one version is the one every packaging file shows
#
# CMake's project version is the source; --version and the manual page take it from the
# build. The AppStream release list and the Debian changelog are histories kept by hand:
# their newest entry must name the same version.
set -u
build=$1
source=$(sed -n 's/^Hearthmoor_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
fail() { echo "FAIL: $*"; exit 1; }
[ -n "$version" ] && [ -d "$source" ] || fail "no project version or source folder in $build/CMakeCache.txt"

shown=$(env -u DISPLAY "$build/hearthmoor" --version)
[ "$shown" = "Hearthmoor $version" ] || fail "--version shows '$shown'"
manual=$(sed -n 's/^\.TH HEARTHMOOR 6 [^ ]* "Hearthmoor \([^"]*\)".*/\1/p' "$build/hearthmoor.6")
[ "$manual" = "$version" ] || fail "the manual page shows '$manual'"
release=$(grep -o '<release version="[^"]*"' "$source/tools/packaging/io.github.orlivan.Hearthmoor.metainfo.xml" |
  head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the newest AppStream release is '$release'"
debian=$(head -n 1 "$source/debian/changelog" | sed -n 's/^hearthmoor (\([^)]*\)).*/\1/p')
[ "$debian" = "$version" ] || fail "debian/changelog begins with '$debian'"
echo "version test: $version in CMake, --version, the manual page, the AppStream release and debian/changelog"
