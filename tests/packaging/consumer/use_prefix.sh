#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the hosts of consumer/ against an installed prefix, as a user outside the
# tree does, and runs them: the C program with pkg-config (strict C89), the CMake
# project with find_package (C) and pkg-config (C++). Each draws the group form; a
# scanning host (C, both ways) reads the page back into the record.
# Leaves WORK/group.png, the page of the find_package host.
#   use_prefix.sh PREFIX LIBDIR WORK RECORD VERSION
set -u
p=$1 libdir=$2 work=$3 record=$4 version=$5
major=${version%%.*}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$work"

export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion harlune)" = "$version" ] || fail "pkg-config --modversion harlune"
# shellcheck disable=SC2046
cc -std=c89 -pedantic-errors -Wall -Wextra -Werror $(pkg-config --cflags harlune tavelock) \
   "$here/draw_form.c" -o "$work/c_host" $(pkg-config --libs harlune tavelock) || fail "cc with pkg-config"
LD_LIBRARY_PATH=$libdir "$work/c_host" "$record" "$work/c.pdf" >/dev/null || fail "the C host"
[ "$(head -c 5 "$work/c.pdf")" = "%PDF-" ] || fail "the C host's page is no PDF"

cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$p" -DHARLUNE_WANTED_VERSION="$major" \
      >"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "the CMake project's configure"; }
cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "the CMake project's build"; }
"$work/cmake/draw_form_c" "$record" "$work/group.png" >/dev/null || fail "the CMake project's C host"
"$work/cmake/draw_form_cxx" "$record" "$work/cxx.svg" >/dev/null || fail "the CMake project's C++ host"
grep -q '<svg' "$work/cxx.svg" || fail "the C++ host's page is no SVG"
# The scanning host reads the group form's page back into its record, built both ways.
"$work/cmake/read_scan_c" "$work/group.png" >"$work/scanned.txt" || fail "the CMake project's scanning host"
cmp -s "$work/scanned.txt" "$record" || fail "the scanning host does not give the record back"
# shellcheck disable=SC2046
cc -std=c89 -pedantic-errors -Wall -Wextra -Werror $(pkg-config --cflags harlune-scan) \
   "$here/read_scan.c" -o "$work/scan_host" $(pkg-config --libs harlune-scan) || fail "cc with pkg-config harlune-scan"
LD_LIBRARY_PATH=$libdir "$work/scan_host" "$work/group.png" | cmp -s - "$record" || fail "the pkg-config scanning host"
# The version file refuses another major version.
if cmake -S "$here" -B "$work/cmake-next" -G Ninja -DCMAKE_PREFIX_PATH="$p" \
         -DHARLUNE_WANTED_VERSION=$((major + 1)) >/dev/null 2>&1; then
  fail "find_package(Harlune $((major + 1))) accepted version $version"
fi
exit 0
