#!/usr/bin/env bash
# Builds everything again under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs the whole suite there; any report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DSORTIE_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j"$("$root/tools/jobs.sh")"
cd "$root/build-asan"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j"$(nproc)" --timeout 900
