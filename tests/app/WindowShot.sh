#!/usr/bin/env bash
# The exit question drawn in the real window under a virtual display must match the headless picture byte for
# byte: both come from the same software renderer. Without a display the game and tools/play say how to run
# them instead. Exits 77 (skipped) when xvfb-run is missing.
#   WindowShot.sh path/to/solitaire path/to/source scratch/folder
set -euo pipefail
executable=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

expect_display_hint() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >output.txt 2>&1 || status=$?
  if [ "$status" -eq 0 ] || ! grep -q 'xvfb-run tools/play' output.txt; then
    echo "$* without a display: exit status $status, said: $(cat output.txt)"
    exit 1
  fi
}
expect_display_hint "$executable" --data-dir data --frames 1
expect_display_hint "$source/tools/play"

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: the window is not checked"
  exit 77
fi

printf 'key escape\nwait 30\nshot shot.png\nquit\n' >script.txt
for size in 720x1280 1280x720; do
  mkdir -p "headless-$size" "window-$size"
  (cd "headless-$size" && "$executable" --headless --size "$size" --data-dir data --script ../script.txt)
  (cd "window-$size" && env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1400x1400x24" \
    "$executable" --size "$size" --data-dir data --script ../script.txt)
  if ! cmp "headless-$size/shot.png" "window-$size/shot.png"; then
    echo "at $size the window's picture differs from the headless one"
    exit 1
  fi
done
