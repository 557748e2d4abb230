#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The install tree as a user gets it: installed into a fresh prefix and moved
# elsewhere; a C program and a CMake project outside the tree built against it with
# pkg-config and with find_package, run, drawing a form; the installed programs run
# with the source and build trees hidden; the man pages rendered.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1 src=$2 version=$3
major=${version%%.*}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$tmp" || exit 1

cmake --install "$build" --prefix "$tmp/stage" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; }
# Moved after installing: nothing in the tree may depend on where it was installed.
mv "$tmp/stage" "$tmp/prefix"
p=$tmp/prefix
cp "$src/examples/group-record.txt" "$tmp/record.txt"

for lib in harlune tavelock harlune_scan; do
  [ "$(readlink "$p/lib/lib$lib.so")" = "lib$lib.so.$major" ] || fail "lib$lib.so is no link to lib$lib.so.$major"
  [ "$(readlink "$p/lib/lib$lib.so.$major")" = "lib$lib.so.$version" ] || fail "lib$lib.so.$major is no link to lib$lib.so.$version"
  soname=$(readelf -d "$p/lib/lib$lib.so.$version" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.$major" ] || fail "lib$lib SONAME is '$soname'"
done
for program in harlune tavelock; do
  runpath=$(readelf -d "$p/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib' ] || fail "$program's run path is '$runpath'"
  [ "$("$p/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
done

bash "$here/consumer/use_prefix.sh" "$p" "$p/lib" "$tmp/hosts" "$tmp/record.txt" "$version" || exit 1

# The installed programs on their own: the build and source trees are hidden
# behind empty folders (the build tree first, as it may lie inside the source tree)
# when a mount namespace can be had.
hidden() {
  if unshare -rm true 2>/dev/null; then
    unshare -rm sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' \
      sh "$build" "$src" "$@"
  else
    "$@"
  fi
}
unshare -rm true 2>/dev/null && how="with $src and $build hidden" || how="(no mount namespace here: trees not hidden)"
hidden "$p/bin/harlune" verify "$tmp/hosts/group.png" >"$tmp/verify.json" || fail "installed harlune verify $how"
hidden "$p/bin/harlune" parse "$tmp/record.txt" >"$tmp/parse.json" || fail "installed harlune parse $how"
# verify's line holds the page's "fields" as parse prints them.
[ "$(sed 's/.*"fields": //' "$tmp/verify.json")" = "$(sed 's/.*"fields": //' "$tmp/parse.json")" ] ||
  fail "the page's symbol does not give the record back"
[ "$(hidden "$p/bin/tavelock" image Hello | cut -c1-4)" = "0,Qk" ] || fail "installed tavelock image $how"

# Every man page renders without a warning.
for page in man1/harlune.1 man1/tavelock.1 man5/harlune.conf.5; do
  out=$(MANWIDTH=80 man --warnings -l "$p/share/man/$page.gz" 2>"$tmp/man.err")
  [ -s "$tmp/man.err" ] && { cat "$tmp/man.err"; fail "man -l $page warns"; }
  grep -q 'EXIT STATUS\|KEYS' <<<"$out" || fail "man -l $page renders no body"
done
# The programs' man pages name every subcommand and option their --help shows.
for program in harlune tavelock; do
  page=$(LC_ALL=C MANWIDTH=200 man -l "$p/share/man/man1/$program.1.gz" 2>/dev/null | col -b)
  for word in $("$p/bin/$program" --help | sed -n 's/^  [a-z]* //p' | grep -o -- '-\{0,2\}[a-z][a-z0-9-]*' | sort -u); do
    grep -qF -- "$word" <<<"$page" || fail "$program(1) does not name '$word' of $program --help"
  done
  # Each subcommand is a paragraph of its own, its name at the paragraph's head.
  for command in $("$p/bin/$program" --help | sed -n 's/^  [a-z]* \([a-z][a-z-]*\).*/\1/p'); do
    grep -qE "^ {7}$command( |\$)" <<<"$page" || fail "$program(1) has no paragraph of its own for $command"
  done
done
# Bash completion offers every subcommand and, after one, each option of its usage.
completions() {  # PROGRAM WORD... : the completions of the last word
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && shift &&
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} &&
    "_$1" && printf "%s\n" "${COMPREPLY[@]}"' sh "$p/share/bash-completion/completions/$1" "$@"
}
for program in harlune tavelock; do
  while read -r _ command usage; do
    completions "$program" "$command" | grep -qxF -- "$command" || fail "completion of '$program $command'"
    [[ $command == -* ]] && continue
    offered=$(completions "$program" "$command" x -)
    for option in $(grep -o -- ' \[\?--\?[a-z][a-z0-9-]*' <<<" $usage" | tr -d ' ['); do
      grep -qxF -- "$option" <<<"$offered" || fail "completion of '$program $command x -' lacks $option"
    done
  done < <("$p/bin/$program" --help | grep '^  ')
done
echo "installed, moved, built against (pkg-config, find_package), forms drawn and read back $how"
