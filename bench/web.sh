#!/usr/bin/env bash
# Measures the browser build and writes its section of bench/RESULTS.md: page load to the first
# prompt on the largest legal game in headless chromium, a repeat visit from the site's cache, the
# size of the site's script and of the .wasm, the page's memory over 10,000 moves, and a
# 40,000-sentence session under node beside the native program.
#   bench/web.sh                 (RUNS=N for more page loads, default 11; SESSION_RUNS, default 5)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
runs="${RUNS:-11}"
session_runs="${SESSION_RUNS:-5}"

"$root/scripts/web-build" >/dev/null
cmake -S "$root" -B "$build" -G Ninja -DZELT_BENCH=ON >/dev/null
cmake --build "$build" --target zelt zelt-bench-gen zelt-bench-time >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/zelt-bench-gen" "$work/LARGEST" --session 40000 "$work/s40k.txt"
site="$root/build-web/web/site"
wasm_bytes=$(stat -c %s "$site/zelt.wasm")
wasm_gz=$(gzip -9c "$site/zelt.wasm" | wc -c)
js_gz=$(gzip -9c "$site/zelt.js" | wc -c)
# The script and style a visit loads (each file gzipped on its own, as a server sends them).
site_gz=0
for f in "$site"/*.js "$site"/*.css; do site_gz=$((site_gz + $(gzip -9c "$f" | wc -c))); done
moves="${MOVES:-10000}"

export ZELT_SOURCE_DIR="$root" ZELT_SITE_DIR="$site" ZELT_NATIVE_DIR="$root/build"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
read -r pl_first pl_median pl_min pl_max repeat_median heap_tenth game_tenth heap_end game_end < <(node --no-experimental-fetch "$root/bench/web_page_load.mjs" "$runs" "$work" LARGEST "$moves")
cd "$work"
timer="$build/bench/zelt-bench-time"
read -r nat_wall nat_min nat_max nat_cpu nat_rss < <("$timer" "$session_runs" s40k.txt -- "$build/zelt" --plain --seed 1 LARGEST)
read -r web_wall web_min web_max web_cpu web_rss < <("$timer" "$session_runs" s40k.txt -- "$root/build-web/web/zelt-node" --plain --seed 1 LARGEST)
cmp <("$build/zelt" --plain --seed 1 LARGEST <s40k.txt) <("$root/build-web/web/zelt-node" --plain --seed 1 LARGEST <s40k.txt) >/dev/null \
  && same="identical" || same="DIFFERENT"
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
cd "$root"

calc() { awk "BEGIN { printf \"$1\", $2 }"; }
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }
section="$(
  echo "## Browser build"
  echo
  echo "Written by bench/web.sh on $(date -u '+%Y-%m-%d %H:%M UTC'). emscripten $(emcc --version | head -1 | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -1), Release,"
  echo "ASYNCIFY; $(chromium --version 2>/dev/null | head -1) headless; node $(node --version)."
  echo "Load average (1, 5, 15 min) before: $load_before; after: $load_after."
  echo
  echo "| Measure | Target | Result | Verdict |"
  echo "|---|---|---|---|"
  echo "| Page load to first prompt, largest game (median of $((runs - 1)) warm loads) | <= 1 s | $pl_median ms (min $pl_min, max $pl_max) | $(verdict "$pl_median <= 1000") |"
  echo "| First visit to the first prompt (wasm compiled afresh) | <= 1 s | $pl_first ms | $(verdict "$pl_first <= 1000") |"
  echo "| Repeat visit from the site's cache to the landing (median of $runs) | <= 300 ms | $repeat_median ms | $(verdict "$repeat_median <= 300") |"
  echo "| The site's JavaScript and CSS, gzipped (-9), without the wasm | <= 50 KB | $site_gz bytes | $(verdict "$site_gz <= 50000") |"
  echo "| Page memory after $((moves / 10)) / $moves moves: script heap, game's memory | bounded | $heap_tenth MB, $game_tenth MB / $heap_end MB, $game_end MB | - |"
  echo "| zelt.wasm gzipped (-9) | <= 300 KB | $wasm_gz bytes ($wasm_bytes raw; zelt.js $js_gz gzipped) | $(verdict "$wasm_gz <= 300000") |"
  echo "| 40,000 sentences under node / native (wall, median of $session_runs) | <= 15x | $(calc %.2f "$web_wall / $nat_wall")x: $web_wall ms / $nat_wall ms | $(verdict "$web_wall <= 15 * $nat_wall") |"
  echo "| The same, processor time | <= 15x | $(calc %.2f "$web_cpu / $nat_cpu")x: $web_cpu ms / $nat_cpu ms | $(verdict "$web_cpu <= 15 * $nat_cpu") |"
  echo
  echo "The node session's output is $same to the native one's. Page loads: the game is stored in the"
  echo "page once; each load then reads it from IndexedDB, starts the module and plays the start-up"
  echo "(the introduction's pause and the instructions question are typed ahead) until the first prompt."
)"
results="$root/bench/RESULTS.md"
# This section replaces an earlier one of its own and leaves the rest of the file as it was.
python3 - "$results" "$section" <<'PY'
import re, sys
path, section = sys.argv[1], sys.argv[2].rstrip("\n") + "\n"
try:
    text = open(path).read()
except FileNotFoundError:
    text = "# Benchmark results\n"
m = re.search(r"^## Browser build\n.*?(?=^## |\Z)", text, flags=re.S | re.M)
if m:
    text = text[:m.start()] + section + ("\n" if text[m.end():] else "") + text[m.end():]
else:
    text = text.rstrip("\n") + "\n\n" + section
open(path, "w").write(text)
PY
echo "$section"
