#!/usr/bin/env bash
# Configures and builds into build/ (the game at build/sortie, the server at
# build/sortie-server). With target names it builds only those
# (`tools/build.sh sortie sortie-server`); with none, everything, the test
# suites and benchmarks included. Parallel jobs follow tools/jobs.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# SORTIE_WERROR=ON (as the tests run it) makes any compiler warning fail the
# build; the build folder keeps the last choice.
werror=()
[ -z "${SORTIE_WERROR:-}" ] || werror=(-DSORTIE_WERROR="$SORTIE_WERROR")
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >/dev/null
jobs="$("$root/tools/jobs.sh")"
if [ "$#" -gt 0 ]; then
  cmake --build "$root/build" -j"$jobs" --target "$@"
else
  cmake --build "$root/build" -j"$jobs"
fi
