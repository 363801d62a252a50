#!/bin/bash
# Cores (the whole process, every thread), frames a second and peak resident
# memory of the game in a window, over the 300 frames from frame 150 of a
# room: the frame counter is read from the state dumps the game writes at
# frames 150 and 450, the CPU time from /proc/PID/stat. Needs a display
# (e.g. Xvfb with a window manager).
#     tools/measure_window.sh build/sortie room4
set -eu
BIN=$1
ROOM=$2
shift 2
D=$(mktemp -d)
trap 'rm -rf "$D"' EXIT
"$BIN" --save-dir "$D/save" --room "$ROOM" --frames 500 --dump-state "150:$D/a.json" --dump-state "450:$D/b.json" "$@" \
    >"$D/out" 2>&1 &
PID=$!
while [ ! -f "$D/a.json" ]; do
    sleep 0.02
    kill -0 $PID 2>/dev/null || { echo "the game ended early:"; cat "$D/out"; exit 1; }
done
T0=$(date +%s.%N)
C0=$(awk '{print $14 + $15}' /proc/$PID/stat)
PEAK=0
while [ ! -f "$D/b.json" ]; do
    sleep 0.1
    R=$(awk '/VmRSS/ {print $2}' /proc/$PID/status)
    [ "$R" -gt "$PEAK" ] && PEAK=$R
done
T1=$(date +%s.%N)
C1=$(awk '{print $14 + $15}' /proc/$PID/stat)
TICK=$(getconf CLK_TCK)
wait $PID || true
awk -v t0="$T0" -v t1="$T1" -v c0="$C0" -v c1="$C1" -v hz="$TICK" -v peak="$PEAK" -v room="$ROOM" 'BEGIN {
    dt = t1 - t0
    printf "%s: %.2f cores, %.1f fps, %.0f MB resident at most\n", room, (c1 - c0) / hz / dt, 300 / dt, peak / 1024
}'
