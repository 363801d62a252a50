#!/usr/bin/env bash
# Builds everything again under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs the whole suite there; any report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A new warning fails this build too, as in the normal one. GCC's
# may-be-uninitialized check is the exception: the sanitizers' instrumentation
# makes it report inside the standard library's <regex> (false alarms GCC
# itself warns of); the normal build keeps the check.
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g -Wno-maybe-uninitialized" -DCMAKE_C_FLAGS_DEBUG="-O1 -g -Wno-maybe-uninitialized" \
  -DSORTIE_SANITIZE=ON -DSORTIE_WERROR=ON >/dev/null
cmake --build "$root/build-asan" -j"$("$root/tools/jobs.sh")"
cd "$root/build-asan"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j"$(nproc)" --timeout 900
