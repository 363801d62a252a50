#!/usr/bin/env bash
# Configures and builds into build/ (the game at build/sortie, the server at
# build/sortie-server). With target names it builds only those
# (`tools/build.sh sortie sortie-server`); with none, everything, the test
# suites and benchmarks included. Parallel jobs follow tools/jobs.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs="$("$root/tools/jobs.sh")"
if [ "$#" -gt 0 ]; then
  cmake --build "$root/build" -j"$jobs" --target "$@"
else
  cmake --build "$root/build" -j"$jobs"
fi
