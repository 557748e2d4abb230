#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Harlune.dll exports exactly the functions harlune.h declares for Windows hosts, by
# their plain names, and its module-definition file lists those and no other.
#   exports_test.sh OBJDUMP HARLUNE_DLL HARLUNE_H DEF_FILE
set -u
objdump=$1 dll=$2 header=$3 def=$4
# The header's declarations outside its Linux-only blocks.
declared=$(awk '/^#if !defined\(_WIN32\)/ { linux = 1; next } linux && /^#endif/ { linux = 0; next }
                !linux && match($0, /HARLUNE_CALL [A-Za-z]+\(/) { print substr($0, RSTART + 13, RLENGTH - 14) }' \
           "$header" | sort | xargs)
exported=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p' | sort | xargs)
listed=$(sed -n '/^EXPORTS/,$s/^  *\([A-Za-z]*\).*/\1/p' "$def" | grep . | sort | xargs)
[ -n "$declared" ] || { echo "FAIL: no declaration found in $header"; exit 1; }
[ "$exported" = "$declared" ] || { echo "FAIL: Harlune.dll exports '$exported', harlune.h declares '$declared'"; exit 1; }
[ "$listed" = "$declared" ] || { echo "FAIL: $def lists '$listed', harlune.h declares '$declared'"; exit 1; }
echo "Harlune.dll and $(basename "$def"): $declared"
