#!/usr/bin/env bash
# Installs the game into a fresh prefix and plays a few headless seconds with the installed binary, started
# from an unrelated folder, so it must find its assets through the prefix alone.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/valkoreth share/valkoreth/assets/scenes/catalogue.json share/applications/valkoreth.desktop \
            share/icons/hicolor/scalable/apps/valkoreth.svg; do
  [[ -e "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
status=0
ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/valkoreth" --headless --frames 240 --seed 7 --scene 3 \
  --data-dir "$work/data" --log-level info 2>"$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  cat "$work/stderr" >&2
  echo "the installed binary exited with $status" >&2
  exit 1
fi
if ! grep -q "assets from $prefix/share/valkoreth/assets" "$work/data/valkoreth.log"; then
  grep "assets from" "$work/data/valkoreth.log" >&2 || true
  echo "the installed binary did not take its assets from the prefix" >&2
  exit 1
fi
echo "installed to $prefix and played 240 frames from $work/elsewhere"
