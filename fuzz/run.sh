#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each of them for a while (default 30 s each).
#
#   fuzz/run.sh [SECONDS]
#
# Needs, on a fresh Debian machine (as root):
#   apt-get install -y clang libclang-rt-14-dev cmake ninja-build pkg-config \
#       libncurses-dev nlohmann-json3-dev
# (libclang-rt-14-dev brings libFuzzer's runtime for Debian 12's clang 14.)
# The build goes to build-fuzz/; inputs the fuzzer finds go to build-fuzz/corpus-work/<target>/
# (the checked-in seeds in fuzz/corpus/<target>/ and the seeds the build makes from the demo game
# in build-fuzz/fuzz/seeds/<target>/ are only read), and a crashing input is written to
# build-fuzz/artifacts/<target>/ and makes the script fail. At the end it prints each target's
# coverage: the edges and features the seeds reach, and those reached by the end of the run.
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZELT_FUZZ=ON -DZELT_TESTS=OFF >/dev/null
cmake --build "$build" --target zelt-fuzz-load_game zelt-fuzz-save_file zelt-fuzz-play zelt-fuzz-source

# The targets' scratch directories (game files, transcripts, save files) go here and are removed.
export TMPDIR="$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

# The coverage of one run from its log: "RUNS EDGES FEATURES" of the seeds (INITED) or the end (DONE).
coverage() {
  grep -E "^#[0-9]+[[:space:]]+$2 " "$1" | tail -1 |
    sed -nE 's/^#([0-9]+)[[:space:]]+[A-Z]+[[:space:]]+cov: ([0-9]+) ft: ([0-9]+).*/\1 \2 \3/p'
}

status=0
report=()
for target in load_game save_file play source; do
  work="$build/corpus-work/$target"
  artifacts="$build/artifacts/$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$work" "$artifacts"
  seeds=()
  for dir in "$root/fuzz/corpus/$target" "$build/fuzz/seeds/$target"; do
    if [ -d "$dir" ]; then seeds+=("$dir"); fi
  done
  extra=()
  if [ -f "$root/fuzz/$target.dict" ]; then extra+=("-dict=$root/fuzz/$target.dict"); fi
  echo "== $target: $seconds s"
  if ! "$build/fuzz/zelt-fuzz-$target" "$work" "${seeds[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "${extra[@]}" 2>"$log"; then
    echo "!! $target found a fault; see $log and $artifacts/"
    status=1
  fi
  read -r _ seed_edges seed_features <<<"$(coverage "$log" INITED)" || true
  read -r runs end_edges end_features <<<"$(coverage "$log" DONE)" || true
  report+=("$(printf '%-10s %10s %12s %14s %12s %14s' "$target" "${runs:-?}" "${seed_edges:-?}" \
    "${seed_features:-?}" "${end_edges:-?}" "${end_features:-?}")")
done
rm -rf "$TMPDIR"
echo
echo "Coverage after $seconds s per target (edges and features of the instrumented code):"
printf '%-10s %10s %12s %14s %12s %14s\n' target runs "seed edges" "seed features" "end edges" "end features"
printf '%s\n' "${report[@]}"
exit "$status"
