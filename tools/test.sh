#!/usr/bin/env bash
# Fresh machine to green tests: installs the packages, builds, runs every test,
# then builds and runs the suite again under the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
# A new compiler warning fails the build here, as in CI.
SORTIE_WERROR=ON "$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/tools/test-sanitizers.sh"
