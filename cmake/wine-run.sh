#!/usr/bin/env bash
# Runs a Windows program under Wine in the build tree's private prefix.
#   wine-run.sh win32|win64 PROGRAM [ARGS...]
# The prefix is $HT_WINEPREFIX, or "wineprefix" in the build tree that holds PROGRAM
# (the nearest folder above it with a CMakeCache.txt). No window ever opens: there is
# no display, and the Mono and Gecko installers are switched off.
set -u
arch=$1; shift
prog=$1; shift

if [ -z "${HT_WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$prog")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" = / ] && dir=$(cd "$(dirname "$prog")" && pwd)
  HT_WINEPREFIX="$dir/wineprefix"
fi
export WINEPREFIX=$HT_WINEPREFIX
export WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;${WINEDLLOVERRIDES:-}"
unset DISPLAY WAYLAND_DISPLAY

if [ "$arch" = win32 ]; then wine=/usr/lib/wine/wine; else wine=/usr/lib/wine/wine64; fi

# The first run creates the prefix; serialise it so that parallel tests do not race.
if [ ! -f "$WINEPREFIX/.ht-ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.ht-ready" ]; then
      "$wine" wineboot -i >/dev/null 2>&1
      /usr/lib/wine/wineserver -w
      touch "$WINEPREFIX/.ht-ready"
    fi
  ) 9>"$WINEPREFIX/.lock"
fi
# One persistent server for the prefix keeps each program start cheap. Wine's own
# background processes (services, devices) are started here, away from the test's
# output: a process that inherited it would keep the test's pipe open after the test.
/usr/lib/wine/wineserver -p 60 </dev/null >/dev/null 2>&1 || true
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
# HT_WINE_LC_ALL is the program's locale (LC_ALL), and so its ANSI code page; it is set
# only for Wine, as bash warns about locales that Linux itself lacks.
exec ${HT_WINE_LC_ALL:+env "LC_ALL=$HT_WINE_LC_ALL"} "$wine" "$prog" "$@"
