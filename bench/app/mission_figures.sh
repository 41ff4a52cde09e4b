#!/usr/bin/env bash
# Whole-process figures of a mission, each the median of RUNS runs of the release binary (default 3):
#   load SCENE      seconds from process start to the scene's first frame headless, minus the same for the
#                   empty splash (scene 0)
#   memory SCENE S  peak resident memory (MB, /usr/bin/time -v) of S seconds of the scene with the autopilot,
#                   windowed under xvfb-run with Mesa's software GL
#   fps SCENE S     frames per second of S seconds of the scene with the autopilot at High quality in a
#                   1280x720 window on the software renderer with two rasteriser threads: the average from 5 s
#                   on, and the slowest 10 s
# The machine may be shared: compare builds with runs taken back to back.
set -euo pipefail
binary=$1 figure=$2 scene=$3 seconds=${4:-100}
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

window() {
  LP_NUM_THREADS=${LP_NUM_THREADS:-2} xvfb-run -a -s "-screen 0 1280x720x24" "$@"
}

start_seconds() {
  local begin end
  begin=$(date +%s.%N)
  "$binary" --headless --scene "$1" --frames 1 --seed 1 --data-dir "$work/data" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$end" -v b="$begin" 'BEGIN {print a - b}' 
}

case "$figure" in
  load)
    for _ in $(seq "$runs"); do
      mission=$(start_seconds "$scene")
      splash=$(start_seconds 0)
      awk -v a="$mission" -v b="$splash" 'BEGIN {print a - b}' 
    done | median | awk -v s="$scene" '{printf "scene %s loads in %.3f s\n", s, $1}'
    ;;
  memory)
    for _ in $(seq "$runs"); do
      window /usr/bin/time -v "$binary" --scene "$scene" --autoplay --seconds "$seconds" --seed 1 \
        --data-dir "$work/data" 2>&1 >/dev/null | awk '/Maximum resident/ {print $6 / 1024}'
    done | median | awk -v s="$scene" -v t="$seconds" '{printf "scene %s, %s s: peak %.1f MB\n", s, t, $1}'
    ;;
  fps)
    for run in $(seq "$runs"); do
      script="$work/script_$run.txt"
      echo "at 0.5 call /Mission/GameManager GameManager.High_Quality" >"$script"
      for t in $(seq 5 5 "$seconds"); do echo "at $t dump $work/dump_${run}_$t.json"; done >>"$script"
      window "$binary" --scene "$scene" --autoplay --seconds $((seconds + 1)) --seed 1 --script "$script" \
        --data-dir "$work/data" >/dev/null 2>&1
      for t in $(seq 5 5 "$seconds"); do
        dump="$work/dump_${run}_$t.json"
        echo "$(grep -m1 -o '"frame": *[0-9]*' "$dump" | cut -d: -f2)" \
          "$(grep -m1 -o '"unscaledTime": *[0-9.e+-]*' "$dump" | cut -d: -f2)"
      done | awk '{frame[NR] = $1; time[NR] = $2}
        END {
          slowest = 1e9
          for (i = 1; i + 2 <= NR; i++) {
            rate = (frame[i + 2] - frame[i]) / (time[i + 2] - time[i])
            if (rate < slowest) slowest = rate
          }
          print (frame[NR] - frame[1]) / (time[NR] - time[1]), slowest
        }'
    done >"$work/rates"
    average=$(cut -d' ' -f1 "$work/rates" | median)
    slowest=$(cut -d' ' -f2 "$work/rates" | median)
    printf 'scene %s at High: %.1f fps on average, %.1f in the slowest 10 s\n' "$scene" "$average" "$slowest"
    ;;
  *)
    echo "usage: mission_figures.sh BINARY load|memory|fps SCENE [SECONDS]" >&2
    exit 2
    ;;
esac
