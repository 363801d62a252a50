#!/usr/bin/env bash
# Prints how many compile jobs this machine can take now: one per core, but
# no more than the free memory holds (a heavy translation unit of the game
# needs about 1.5 GB), so a build on a loaded or small machine is not killed
# for memory half-way. SORTIE_JOBS overrides the choice.
if [ -n "${SORTIE_JOBS:-}" ]; then
  echo "$SORTIE_JOBS"
  exit 0
fi
cores="$(nproc 2>/dev/null || echo 1)"
avail_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"
jobs="$cores"
if [ -n "$avail_kb" ]; then
  by_mem=$(( avail_kb / (1536 * 1024) ))
  [ "$by_mem" -lt "$jobs" ] && jobs="$by_mem"
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
