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
# (the checked-in seeds in fuzz/corpus/<target>/ are only read), and a crashing input is written
# to build-fuzz/artifacts/<target>/ and makes the script fail.
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZELT_FUZZ=ON -DZELT_TESTS=OFF >/dev/null
cmake --build "$build" --target zelt-fuzz-load_game zelt-fuzz-save_file zelt-fuzz-play

# The targets' scratch directories (game files, transcripts, save files) go here and are removed.
export TMPDIR="$build/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

status=0
for target in load_game save_file play; do
  work="$build/corpus-work/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  extra=()
  if [ -f "$root/fuzz/$target.dict" ]; then extra+=("-dict=$root/fuzz/$target.dict"); fi
  echo "== $target: $seconds s"
  if ! "$build/fuzz/zelt-fuzz-$target" "$work" "$root/fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$artifacts/" -print_final_stats=1 "${extra[@]}" 2>"$build/fuzz-$target.log"; then
    echo "!! $target found a fault; see $build/fuzz-$target.log and $artifacts/"
    status=1
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)" "$build/fuzz-$target.log" || true
done
rm -rf "$TMPDIR"
exit "$status"
