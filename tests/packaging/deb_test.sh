#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages: made by CPack from the build tree, checked by lintian (no
# errors), installed with dpkg into an empty root whose package database holds just
# the packages they depend on, with the versions this Debian machine has, so that
# dpkg itself checks every dependency; then used from that root as from /usr.
#   deb_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1 src=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
packages=(libharlune1 libtavelock1 libharlune-dev harlune-tools)

(cd "$build" && cpack -G DEB -B "$tmp/debs" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=()
for name in "${packages[@]}"; do
  deb=$(ls "$tmp/debs/${name}_${version}_"*.deb 2>/dev/null) || fail "no package $name $version"
  debs+=("$deb")
done

lintian --fail-on error "${debs[@]}" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log"; fail "lintian"; }
grep -q '^E:' "$tmp/lintian.log" && { cat "$tmp/lintian.log"; fail "lintian errors"; }

# The database of the root: the installed stanza of each package ours depend on.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Depends; done | tr ',' '\n' |
  sed 's/([^)]*)//; s/[[:space:]]//g' | sort -u | while read -r dep; do
    [ -z "$dep" ] && continue
    printf '%s\n' "${packages[@]}" | grep -qx "$dep" && continue
    # Multi-arch libraries are named with the architecture.
    { dpkg-query -s "$dep:$(dpkg --print-architecture)" 2>/dev/null || dpkg-query -s "$dep" 2>/dev/null; } \
      >>"$root/var/lib/dpkg/status" || { echo "FAIL: dependency $dep is not a package here"; exit 1; }
    echo >>"$root/var/lib/dpkg/status"
  done || exit 1
# dpkg runs the maintainer scripts outside the root: their ldconfig is recorded.
mkdir -p "$tmp/bin"
printf '#!/bin/sh\necho ldconfig >>"%s"\n' "$tmp/ldconfig.log" >"$tmp/bin/ldconfig"
chmod +x "$tmp/bin/ldconfig"
force=(--force-script-chrootless)
[ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
PATH=$tmp/bin:$PATH:/usr/sbin:/sbin dpkg --root="$root" --log=/dev/null "${force[@]}" -i "${debs[@]}" >"$tmp/dpkg.log" 2>&1 ||
  { cat "$tmp/dpkg.log"; fail "dpkg -i into an empty root"; }
for name in "${packages[@]}"; do
  [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' "$name")" = "install ok installed $version" ] ||
    fail "$name is not installed"
done
[ "$(grep -c ldconfig "$tmp/ldconfig.log" 2>/dev/null)" -ge 2 ] || fail "the libraries' postinst ran no ldconfig"

usr=$root/usr
[ -z "$(readelf -d "$usr/bin/harlune" | grep -E 'RPATH|RUNPATH')" ] || fail "/usr/bin/harlune has a run path"
LD_LIBRARY_PATH=$usr/lib "$usr/bin/harlune" group "$src/examples/group-record.txt" -o "$tmp/group.pdf" >/dev/null ||
  fail "the packaged harlune group"
bash "$here/consumer/use_prefix.sh" "$usr" "$usr/lib" "$tmp/hosts" "$src/examples/group-record.txt" "$version" || exit 1
echo "${packages[*]} $version: lintian without errors, installed by dpkg with their dependencies checked, hosts built and run"
