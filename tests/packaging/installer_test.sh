#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The NSIS installer under Wine, in a fresh prefix of its own: a key file with no key
# text refused; a silent install with a key file, and one more over it; a VBScript client of the installed Tavelock.CCodeGene answers as the
# Linux tool does; our host loads the installed Harlune.dll, draws a form and
# encrypts under the installed key as the Linux build does; the key text is nowhere
# but in Harlune.ini; a silent uninstall leaves the prefix's files and registry as
# they were before the install.
#   installer_test.sh win32|win64 INSTALLER HOST_EXE LINUX_BIN_DIR RECORD PREFIX
set -u
arch=$1 installer=$2 host=$3 linux_bin=$4 record=$5
export HT_WINEPREFIX=$6
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
wine_do() { timeout 60 "$wine_run" "$arch" "$@"; }
width=$arch
key=2718281828459045
system=$HT_WINEPREFIX/drive_c/windows/system32
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Harlune-'$width

for f in "$linux_bin/tavelock" "$linux_bin/harlune"; do
  [ -x "$f" ] || fail "no Linux tool $f: build the linux preset first"
done
[ -d "$HT_WINEPREFIX" ] && WINEPREFIX=$HT_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
rm -rf "$HT_WINEPREFIX"
printf '%s\r\n' "$key" >"$tmp/key.txt"
cp "$record" "$tmp/record.txt"
printf 'WScript.Echo CreateObject("Tavelock.CCodeGene").GetCodeImage("Hello")\r\n' >"$tmp/client.vbs"
printf '\r\n' >"$tmp/empty.vbs"

# The prefix as a host machine has it: the script host has run once (it registers
# its own type library then), and no rename is pending.
wine_do cscript //nologo "$(windows_path "$tmp/empty.vbs")" >/dev/null 2>&1
snapshot() {
  wine_do wineboot -r >/dev/null 2>&1
  wine_do regedit /E "$(windows_path "$tmp/$1.reg")" >/dev/null 2>&1 || fail "regedit /E"
  # Wine records its display driver under Control\Video when a process first draws.
  iconv -f UTF-16LE -t UTF-8 "$tmp/$1.reg" | tr -d '\r' |
    awk '/^\[/ { video = index($0, "\\Control\\Video\\") > 0 } !video' >"$tmp/$1.registry"
  # The uninstaller runs from a copy of itself in a folder of NSIS's in the user's
  # temporary folder, both deleted at the next start: Wine's restart deletes the copy
  # and leaves that folder, empty. It is left out of the comparison when empty.
  (cd "$HT_WINEPREFIX/drive_c" && find . ! -path './users/*/Temp/~nsu*.tmp' | sort) >"$tmp/$1.files"
  leftover=$(find "$HT_WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*.tmp/*' 2>/dev/null)
  [ -z "$leftover" ] || fail "left in NSIS's temporary folder: $leftover"
}
snapshot before

# A key file whose first line is no key text stops the installer before it installs.
printf 'short-key\r\n' >"$tmp/bad-key.txt"
wine_do "$installer" /S "/KEYFILE=$(windows_path "$tmp/bad-key.txt")" >/dev/null 2>&1
status=$?
[ $status -eq 2 ] || fail "an invalid key file: installer exit $status, not 2"
[ -e "$system/Harlune.dll" ] && fail "an invalid key file: Harlune.dll was installed"

wine_do "$installer" /S "/KEYFILE=$(windows_path "$tmp/key.txt")" >"$tmp/install.out" 2>&1 ||
  { cat "$tmp/install.out"; fail "silent install exit $?"; }
# Installed again over itself: the uninstall below must still remove all of it.
wine_do "$installer" /S "/KEYFILE=$(windows_path "$tmp/key.txt")" >>"$tmp/install.out" 2>&1 ||
  { cat "$tmp/install.out"; fail "silent install over the first one, exit $?"; }
for f in Harlune.dll Tavelock.dll Harlune.ini "Harlune-$width-uninstall.exe"; do
  [ -f "$system/$f" ] || fail "no $f in the system folder"
done
wine_do reg query "$uninstall_key" /v QuietUninstallString >/dev/null 2>&1 || fail "no Programs and Features entry"

answer=$(wine_do cscript //nologo "$(windows_path "$tmp/client.vbs")" | tr -d '\r')
[ "$answer" = "$("$linux_bin/tavelock" image Hello)" ] || fail "the VBScript client's answer: ${answer:0:40}"

host_out=$(HARLUNE_MESSAGE_LOG="$(windows_path "$tmp/messages.txt")" wine_do "$host" \
  'C:\windows\system32\Harlune.dll' "$(windows_path "$tmp/record.txt")" Hello | tr -d '\r')
printf '[harlune]\ndesKeyText = %s\n' "$key" >"$tmp/linux.conf"
expected=$(printf Hello | HARLUNE_CONFIG=$tmp/linux.conf "$linux_bin/harlune" encrypt | xxd -p)
[[ $host_out =~ DrawGroupTable\ 0,\ ([0-9]+)\ records ]] && [ "${BASH_REMATCH[1]}" -gt 50 ] ||
  fail "the host's form: $host_out"
grep -qx "Encrypt 8 $expected" <<<"$host_out" || fail "Encrypt under the installed key: $host_out"

# The key text only in Harlune.ini: not in the installer's output, another file or the registry.
holders=$(grep -rlF "$key" "$HT_WINEPREFIX" 2>/dev/null | grep -v "/system32/Harlune.ini$")
[ -z "$holders" ] || fail "the key text is also in: $holders"
grep -qF "$key" "$tmp/install.out" && fail "the installer printed the key text"

wine_do "$system/Harlune-$width-uninstall.exe" /S >/dev/null 2>&1 || fail "silent uninstall"
# The uninstaller runs on from a copy of itself; it is done when it has removed itself.
for _ in $(seq 60); do [ -e "$system/Harlune-$width-uninstall.exe" ] || break; sleep 0.5; done
sleep 1
snapshot after
diff "$tmp/before.files" "$tmp/after.files" >"$tmp/files.diff" || { cat "$tmp/files.diff"; fail "files differ after the uninstall"; }
diff "$tmp/before.registry" "$tmp/after.registry" >"$tmp/registry.diff" ||
  { head -40 "$tmp/registry.diff"; fail "the registry differs after the uninstall"; }
echo "$width: installed, Tavelock.CCodeGene and Harlune.dll work, uninstalled without a trace"
