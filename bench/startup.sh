#!/usr/bin/env bash
# Whole-process start of the program to its first painted main window, beside a bare Qt program
# that shows and paints one window with one line of text in the interface's font
# (bench/startup_baseline.cpp), offscreen and under xvfb-run.
# Each figure is the median wall time of several runs, process start to process end; both
# programs end right after their first paint (the program through ARVEX_EXIT_AFTER_FIRST_PAINT).
#
# Usage: bench/startup.sh [build folder, default build-rel] [runs, default 11]
# Every run has a private home, settings and cache folder; the program's start is timed with a
# kept picture cache (as every start after the first) and with none (the cache folder cannot be
# made), and its very first start, which fills the cache, is shown on its own. Last, the start
# that opens a one-object DXF named on the command line, with the kept cache.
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

# Medians in ms of `runs` timed runs of the command: "wall processor" (processor time, user and
# system, in steps of 10 ms; it reads less of the machine's other load than the wall time).
median_ms() {
  local walls=() cpus=() t0 t1 cpu
  for ((i = 0; i < runs; ++i)); do
    t0=$(now_us)
    /usr/bin/time -f '%U %S' -o "$tmp/time" "$@" >/dev/null 2>&1 || true
    t1=$(now_us)
    walls+=($((t1 - t0)))
    cpus+=("$(awk '{printf "%d", ($1 + $2) * 1000000}' "$tmp/time")")
  done
  printf '%s %s\n' "$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.0f", a[int((NR+1)/2)]/1000}')" \
    "$(printf '%s\n' "${cpus[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.0f", a[int((NR+1)/2)]/1000}')"
}

one_ms() {
  local t0 t1
  t0=$(now_us)
  "$@" >/dev/null 2>&1 || true
  t1=$(now_us)
  awk -v us=$((t1 - t0)) 'BEGIN {printf "%.0f", us/1000}'
}

measure() {
  local platform=$1
  tmp=$(mktemp -d)
  mkdir -p "$tmp/home"
  : >"$tmp/no-cache"  # a file where the cache folder would be made: no cache
  local env_common=(env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM="$platform")
  local warm=("${env_common[@]}" XDG_CACHE_HOME="$tmp/home/.cache" ARVEX_EXIT_AFTER_FIRST_PAINT=1 "$program")
  local cold=("${env_common[@]}" XDG_CACHE_HOME="$tmp/no-cache" ARVEX_EXIT_AFTER_FIRST_PAINT=1 "$program")
  printf '0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n100\n21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n' >"$tmp/one.dxf"
  local dxf=("${warm[@]}" "$tmp/one.dxf")
  # One untimed start of each, so that files and libraries are in memory as for any later start.
  "${env_common[@]}" "$baseline" >/dev/null 2>&1 || true
  "${cold[@]}" >/dev/null 2>&1 || true
  local first base with without one
  first=$(one_ms "${warm[@]}")
  base=($(median_ms "${env_common[@]}" "$baseline"))
  with=($(median_ms "${warm[@]}"))
  without=($(median_ms "${cold[@]}"))
  one=($(median_ms "${dxf[@]}"))
  printf '%-9s wall (processor) ms: baseline %s (%s), program %s (%s), %sx; without the cache %s (%s); first start %s; one-object DXF %s (%s), %sx\n' \
    "$platform" "${base[0]}" "${base[1]}" "${with[0]}" "${with[1]}" \
    "$(awk -v a="${with[0]}" -v b="${base[0]}" 'BEGIN {printf "%.1f", a/b}')" "${without[0]}" "${without[1]}" "$first" \
    "${one[0]}" "${one[1]}" "$(awk -v a="${one[0]}" -v b="${base[0]}" 'BEGIN {printf "%.2f", a/b}')"
  rm -rf "$tmp"
}

if [[ ${ARVEX_STARTUP_INNER:-} == xcb ]]; then
  measure xcb
  exit 0
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs"
measure offscreen
if command -v xvfb-run >/dev/null; then
  # The script again inside xvfb-run on a 1920 x 1080 screen, so that the X server's own start is
  # not timed.
  ARVEX_STARTUP_INNER=xcb xvfb-run -a -s "-screen 0 1920x1080x24" "$script" "$build" "$runs"
fi
