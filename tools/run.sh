#!/usr/bin/env bash
# Fresh machine to a game in a window: installs the packages, builds, starts
# the game server on loopback in the background and the game beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
# Only what a player runs: the test suites and benchmarks are tools/test.sh's.
"$root/tools/build.sh" sortie sortie-server
server_pid=""
if [ -x "$root/build/sortie-server" ]; then
  "$root/build/sortie-server" --config "$root/assets/net.json" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
fi
"$root/build/sortie" "$@"
