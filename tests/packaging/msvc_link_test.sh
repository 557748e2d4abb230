#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The distribution's Harlune.lib as Microsoft's linker reads it: a host compiled for
# the MSVC target and linked by lld-link against it (and nothing else of ours) runs
# under Wine beside the distribution's Harlune.dll.
#   msvc_link_test.sh win32|win64 DIST_DIR
set -u
arch=$1 dist=$2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
if [ "$arch" = win64 ]; then
  target=x86_64-pc-windows-msvc machine=i386:x86-64 exit_process=ExitProcess
else
  target=i686-pc-windows-msvc machine=i386 exit_process=ExitProcess@4
fi
printf 'LIBRARY kernel32.dll\nEXPORTS\n    %s\n' "$exit_process" >"$tmp/kernel32.def"
llvm-dlltool-14 -m "$machine" -k -d "$tmp/kernel32.def" -l "$tmp/kernel32.lib" || fail "kernel32.lib"
clang --target="$target" -O1 -ffreestanding -fno-stack-protector -c "$here/windows/msvc_host.c" -o "$tmp/host.obj" ||
  fail "clang --target=$target"
lld-link /nologo /entry:start /subsystem:console /nodefaultlib "$tmp/host.obj" "$dist/Harlune.lib" \
  "$tmp/kernel32.lib" /out:"$dist/msvc_host.exe" || fail "lld-link against Harlune.lib"
timeout 60 "$here/../../cmake/wine-run.sh" "$arch" "$dist/msvc_host.exe"
status=$?
rm -f "$dist/msvc_host.exe"
[ $status -eq 0 ] || fail "the MSVC-linked host exit $status"
echo "$arch: a host linked by lld-link against Harlune.lib calls Harlune.dll"
