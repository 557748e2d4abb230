#!/usr/bin/env sh
# SPDX-License-Identifier: MIT
# libtavelock exports its C API and nothing else.
exports=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | xargs)
[ "$exports" = "tavelock_free tavelock_get_code_image tavelock_get_code_image_b" ] && exit 0
echo "FAIL: libtavelock exports: $exports"
exit 1
