#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan in their own build
# folder and runs each one for a bounded time on a seed corpus made from
# tests/fixtures/records.
# Usage: tests/fuzz/run.sh [seconds per target, default 60]
# Environment: BRINDLE_FUZZ_BUILD_DIR (default: build-fuzz in the source root).
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BRINDLE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
fixtures="$root/tests/fixtures/records"

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --parallel "${BRINDLE_FUZZ_JOBS:-4}"

# Seeds: every fixture behind the option byte each target reads first.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/record_reader_fuzz" "$seeds/delimited_fuzz"
for f in "$fixtures"/reader/*; do
  # plain; no error on duplicates; inventory list with forms withdrawn;
  # customer inventory
  for opt in '\000' '\001' '\012' '\026'; do
    { printf "$opt"; cat "$f"; } >"$seeds/record_reader_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done
for f in "$fixtures"/delimited/*; do
  # default markers without and with the key "Name"; nested; local information
  for opt in '\010' '\110' '\023' '\024'; do
    { printf "$opt"; cat "$f"; } >"$seeds/delimited_fuzz/$(basename "$f").$(printf '%s' "$opt" | tr -d '\\')"
  done
done

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for target in record_reader_fuzz delimited_fuzz; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  echo "=== $target: ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds/$target"; then
    echo "$target FAILED (inputs kept in $artifacts)" >&2
    status=1
  fi
done
exit $status
