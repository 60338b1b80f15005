#!/usr/bin/env bash
# Whole-process start of the program to its first painted main window, beside a bare Qt program
# that shows and paints one window (bench/startup_baseline.cpp), offscreen and under xvfb-run.
# Each figure is the median wall time of several runs, process start to process end; both
# programs end right after their first paint (the program through ARVEX_EXIT_AFTER_FIRST_PAINT).
#
# Usage: bench/startup.sh [build folder, default build-rel] [runs, default 11]
# Every run has a private home, settings and cache folder; the program's start is timed with a
# kept picture cache (as every start after the first) and with none (the cache folder cannot be
# made), and its very first start, which fills the cache, is shown on its own.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/.."
build=${1:-build-rel}
runs=${2:-11}
program=$PWD/$build/bin/arvex
baseline=$PWD/$build/bench/startup_baseline
for f in "$program" "$baseline"; do
  [[ -x $f ]] || { echo "missing $f: build the release build first (see bench/README.md)" >&2; exit 1; }
done

now_us() { echo $(($(date +%s%N) / 1000)); }

# Median in ms of `runs` timed runs of the command.
median_ms() {
  local times=() t0 t1
  for ((i = 0; i < runs; ++i)); do
    t0=$(now_us)
    "$@" >/dev/null 2>&1 || true
    t1=$(now_us)
    times+=($((t1 - t0)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

one_ms() {
  local t0 t1
  t0=$(now_us)
  "$@" >/dev/null 2>&1 || true
  t1=$(now_us)
  awk -v us=$((t1 - t0)) 'BEGIN {printf "%.1f", us/1000}'
}

measure() {
  local platform=$1 tmp
  tmp=$(mktemp -d)
  mkdir -p "$tmp/home"
  : >"$tmp/no-cache"  # a file where the cache folder would be made: no cache
  local env_common=(env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM="$platform")
  local warm=("${env_common[@]}" XDG_CACHE_HOME="$tmp/home/.cache" ARVEX_EXIT_AFTER_FIRST_PAINT=1 "$program")
  local cold=("${env_common[@]}" XDG_CACHE_HOME="$tmp/no-cache" ARVEX_EXIT_AFTER_FIRST_PAINT=1 "$program")
  # One untimed start of each, so that files and libraries are in memory as for any later start.
  "${env_common[@]}" "$baseline" >/dev/null 2>&1 || true
  "${cold[@]}" >/dev/null 2>&1 || true
  local first base with without
  first=$(one_ms "${warm[@]}")
  base=$(median_ms "${env_common[@]}" "$baseline")
  with=$(median_ms "${warm[@]}")
  without=$(median_ms "${cold[@]}")
  printf '%-10s baseline %7s ms   program %7s ms (%sx)   without cache %7s ms   first start %7s ms\n' \
    "$platform" "$base" "$with" "$(awk -v a="$with" -v b="$base" 'BEGIN {printf "%.1f", a/b}')" "$without" "$first"
  rm -rf "$tmp"
}

if [[ ${ARVEX_STARTUP_INNER:-} == xcb ]]; then
  measure xcb
  exit 0
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs"
measure offscreen
if command -v xvfb-run >/dev/null; then
  # The script again inside xvfb-run, so that the X server's own start is not timed.
  ARVEX_STARTUP_INNER=xcb xvfb-run -a "$script" "$build" "$runs"
fi
