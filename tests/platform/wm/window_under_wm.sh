#!/usr/bin/env bash
# The window under a real window manager: on a 1600 x 900 screen with
# openbox, which frames a window only after it is made, the game's window,
# title bar and frame included, lies wholly on the screen. Writes a
# screenshot of the screen to $2 when given.
set -euo pipefail
game="$1"
shot="${2:-}"
for tool in Xvfb openbox xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A free display number of our own, chosen by the server itself so that two
# runs at once (or another X server) never race for one. -noreset: an X
# server resets when its last client leaves, and a client that connects
# during the reset (openbox, right after the probe below) is turned away.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window test: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
disp=":$(head -n1 "$work/display")"
export DISPLAY="$disp"
for _ in $(seq 200); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
# The manager is given three tries: on a loaded machine its first connection
# can still be refused.
wm_up=0
for _try in 1 2 3; do
  openbox >"$work/wm.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep "window id" >/dev/null; then wm_up=1; break 2; fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null || true
  sleep 0.5
done
[ "$wm_up" -eq 1 ] || { echo "window test: openbox did not start"; cat "$work/wm.log"; cat "$work/xvfb.log"; exit 1; }
sleep 0.5
SDL_AUDIODRIVER=dummy "$game" --room room4 --frames 1500 --save-dir "$work/save" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=($game_pid)
# Once the game's window is up (a slow start, under the sanitizers on a
# loaded machine, can take many seconds), five seconds more: it has been
# framed and fitted by then. A window SDL made and dropped at start may
# still be listed for a moment: take the one that answers.
for _ in $(seq 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Sortie": ("sortie"' && break
  sleep 0.1
done
sleep 5
# On a loaded machine the manager may still be moving the window a few
# seconds on (the game asks again where it was put off its place): judge
# the place it settles at, looking for up to twenty seconds more.
for _attempt in $(seq 40); do
info=""
for _ in $(seq 50); do
  for win in $(xwininfo -root -tree 2>/dev/null | awk '/"Sortie": \("sortie"/ {print $1}' || true); do
    info="$(xwininfo -id "$win" 2>/dev/null || true)"
    if grep -q "Map State: IsViewable" <<<"$info"; then break 2; fi
    info=""
  done
  sleep 0.1
done
[ -n "$info" ] || { echo "window test: no game window"; cat "$work/game.log"; exit 1; }
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
ext="$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep "=" | sed 's/.*= //; s/,//g' || true)"
[ -n "$ext" ] || { echo "window test: the window manager did not frame the window"; exit 1; }
read -r left right top bottom <<<"$ext"
echo "window: client ${w}x${h} at ${x},${y}; frame left $left right $right top $top bottom $bottom"
[ "${top:-0}" -gt 0 ] || { echo "window test: the window manager drew no title bar"; exit 1; }
ok=1
[ $((x - left)) -ge 0 ] || ok=0
[ $((y - top)) -ge 0 ] || ok=0
[ $((x + w + right)) -le 1600 ] || ok=0
[ $((y + h + bottom)) -le 900 ] || ok=0
# The picture keeps the game's shape (900:505, within a pixel).
[ $(( (w * 505 - h * 900) * (w * 505 - h * 900) )) -le $(( 900 * 900 )) ] || ok=0
[ "$ok" -eq 1 ] && break
sleep 0.5
done
if [ -n "$shot" ] && command -v xwd >/dev/null && command -v python3 >/dev/null; then
  xwd -root -silent >"$work/root.xwd" && python3 - "$work/root.xwd" "$shot" <<'PY' || true
import struct, sys, zlib
d = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", d[:100])
hs, w, h, order, bpp, bpl, ncol = f[0], f[4], f[5], f[7], f[11] // 8, f[12], f[19]
px = memoryview(d)[hs + ncol * 12:]
rows = bytearray()
for y in range(h):
    rows.append(0)
    line = px[y * bpl:y * bpl + w * bpp]
    for i in range(0, w * bpp, bpp):
        b, g, r = (line[i], line[i + 1], line[i + 2]) if order == 0 else (line[i + bpp - 1], line[i + bpp - 2], line[i + bpp - 3])
        rows += bytes((r, g, b))
def chunk(t, b): return struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b) & 0xffffffff)
open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))
PY
fi
[ "$ok" -eq 1 ] || { echo "window test: the window does not fit the 1600 x 900 screen"; exit 1; }
echo "window test: ok"
