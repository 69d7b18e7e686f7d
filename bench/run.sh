#!/usr/bin/env bash
# Builds the benchmarks, measures the whole program on the largest legal game and writes the
# head of bench/RESULTS.md (machine, date, medians, targets, hot paths); the sections after it
# are kept.
#
#   bench/run.sh            # build in build-bench/ and measure
#   RUNS=51 bench/run.sh    # more runs for the start-up median (default 31)
#
# Wall time depends on what else the machine is doing; processor time (user + system of the
# measured process) does not, so both are reported, with the load average beside them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
runs="${RUNS:-31}"
session_runs="${SESSION_RUNS:-7}"

cmake -S "$root" -B "$build" -G Ninja -DZELT_BENCH=ON >/dev/null
cmake --build "$build" --target zelt zelt-bench-gen zelt-bench-baseline zelt-bench-time zelt-bench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/zelt-bench-gen" "$work/LARGEST" --session 10000 "$work/s10k.txt"
"$build/bench/zelt-bench-gen" "$work/LARGEST" --session 40000 "$work/s40k.txt"
# Start-up: the introduction's pause and the instructions question are answered, then the input
# ends at the first prompt, which ends the game.
printf '\nn\n' >"$work/startup.txt"
records=$(( $(stat -c %s "$work/LARGEST.D\$\$") / 81 ))
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

cd "$work"
timer="$build/bench/zelt-bench-time"
# Each line: wall median, lowest, highest, processor median (ms), peak KiB.
read -r su_wall su_min su_max su_cpu su_rss < <("$timer" "$runs" startup.txt -- "$build/zelt" --plain --seed 1 LARGEST)
read -r bl_wall bl_min bl_max bl_cpu bl_rss < <("$timer" "$runs" startup.txt -- "$build/bench/zelt-bench-baseline" LARGEST)
read -r s10_wall s10_min s10_max s10_cpu s10_rss < <("$timer" "$session_runs" s10k.txt -- "$build/zelt" --plain --seed 1 LARGEST)
read -r s40_wall s40_min s40_max s40_cpu s40_rss < <("$timer" "$session_runs" s40k.txt -- "$build/zelt" --plain --seed 1 LARGEST)
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
hot="$("$build/bench/zelt-bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_filter='.*' 2>/dev/null | grep -E '_median|^Benchmark|^-' || true)"
cd "$root"

calc() { awk "BEGIN { printf \"$1\", $2 }"; }
rate() { calc "%.0f" "$1 / (($2 - $3) / 1000)"; }  # sentences / (session - start-up) seconds
per() { calc "%.2f" "($1 - $2) * 1000 / $3"; }    # microseconds per sentence
peak=$(( s10_rss > s40_rss ? s10_rss : s40_rss ))
peak=$(( peak > su_rss ? peak : su_rss ))
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }

build_type="$(grep -m1 '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | cut -d= -f2)"
cpu_model="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
{
  echo "# Benchmark results"
  echo
  echo "Written by bench/run.sh on $(date -u '+%Y-%m-%d %H:%M UTC')."
  echo
  echo "- Machine: $cpu_model, $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB, $(uname -sr)"
  echo "- Compiler: $(c++ --version | head -1); build type ${build_type:-RelWithDebInfo, the project default}"
  echo "- Load average (1, 5, 15 min) before: $load_before; after: $load_after"
  echo "- Game: zelt-bench-gen, 198 rooms, 100 nouns, 100 creatures, 400 commands, $records description lines"
  echo "- Start-up: median of $runs runs; sessions: median of $session_runs runs; output to /dev/null"
  echo
  echo "| Measure | Target | Wall (median) | Processor time (median) | Verdict (processor / wall) |"
  echo "|---|---|---|---|---|"
  echo "| Start to first prompt | <= 5 ms | $su_wall ms (min $su_min) | $su_cpu ms | $(verdict "$su_cpu <= 5") / $(verdict "$su_wall <= 5") |"
  echo "| Baseline: open and read the same files | - | $bl_wall ms (min $bl_min) | $bl_cpu ms | - |"
  echo "| Start-up / baseline | <= 2x | $(calc %.2f "$su_wall / $bl_wall")x (min $(calc %.2f "$su_min / $bl_min")x) | $(calc %.2f "$su_cpu / $bl_cpu")x | $(verdict "$su_cpu <= 2 * $bl_cpu") / $(verdict "$su_wall <= 2 * $bl_wall") |"
  echo "| Sentences per second, 10,000 | >= 100,000 | $(rate 10000 "$s10_wall" "$su_wall") | $(rate 10000 "$s10_cpu" "$su_cpu") | $(verdict "10000 / (($s10_cpu - $su_cpu) / 1000) >= 100000") / $(verdict "10000 / (($s10_wall - $su_wall) / 1000) >= 100000") |"
  echo "| Sentences per second, 40,000 | >= 100,000 | $(rate 40000 "$s40_wall" "$su_wall") | $(rate 40000 "$s40_cpu" "$su_cpu") | $(verdict "40000 / (($s40_cpu - $su_cpu) / 1000) >= 100000") / $(verdict "40000 / (($s40_wall - $su_wall) / 1000) >= 100000") |"
  echo "| Cost per sentence, 10,000 / 40,000 | no growth | $(per "$s10_wall" "$su_wall" 10000) / $(per "$s40_wall" "$su_wall" 40000) us | $(per "$s10_cpu" "$su_cpu" 10000) / $(per "$s40_cpu" "$su_cpu" 40000) us | - |"
  echo "| Peak resident memory | <= 8 MB | $peak KiB | - | $(verdict "$peak <= 8192") |"
  echo "| Sentences per second with undo on, 40,000 | >= 250,000 | $(rate 40000 "$s40_wall" "$su_wall") | $(rate 40000 "$s40_cpu" "$su_cpu") | $(verdict "40000 / (($s40_cpu - $su_cpu) / 1000) >= 250000") / $(verdict "40000 / (($s40_wall - $su_wall) / 1000) >= 250000") |"
  echo "| Undo: memory of the session's 100 levels beyond start-up | <= 4 MB | $(( s40_rss - su_rss )) KiB | - | $(verdict "$s40_rss - $su_rss <= 4096") |"
  echo
  echo "Raw session figures: 10,000 sentences $s10_wall ms wall (min $s10_min, max $s10_max), $s10_cpu ms processor;"
  echo "40,000 sentences $s40_wall ms wall (min $s40_min, max $s40_max), $s40_cpu ms processor. Sentence rates"
  echo "subtract the start-up median. Peak memory: start-up $su_rss KiB, 10,000 $s10_rss KiB, 40,000 $s40_rss KiB."
  echo
  echo "## Hot paths (Google Benchmark, median of 5 repetitions)"
  echo
  echo '```'
  echo "$hot"
  echo '```'
} >"$work/generated.md"
# The sections after the hot paths (written by hand, or by bench/web.sh) are kept as they were.
python3 - "$root/bench/RESULTS.md" "$work/generated.md" <<'PY'
import re, sys
path, generated = sys.argv[1], open(sys.argv[2]).read().rstrip("\n") + "\n"
try:
    old = open(path).read()
except FileNotFoundError:
    old = ""
m = re.search(r"^## Hot paths.*?(?=^## )", old, flags=re.S | re.M)
kept = old[m.end():] if m else ""
open(path, "w").write(generated + ("\n" + kept if kept else ""))
PY
cat "$root/bench/RESULTS.md"
