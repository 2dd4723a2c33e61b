#!/usr/bin/env bash
# Fuzzes one target of fuzz/ with clang's libFuzzer under AddressSanitizer and UBSan.
# Usage: scripts/fuzz.sh <corpus> [seconds] [libFuzzer options...]
#   <corpus>   the target's corpus name in fuzz/CMakeLists.txt: settings, wave, patterncode, ...
#   seconds    how long to fuzz, default 60
#   options    go to libFuzzer after this script's own, e.g. -max_len=1024 -jobs=2 -workers=2
#
# Builds the target in build-fuzz/ (FUZZ_BUILD_DIR names another folder), a CMake build of
# its own with clang++ that instruments the game's libraries for libFuzzer (QUILLORY_LIBFUZZER),
# and fuzzes from the work corpus <build>/work/<corpus>/. That corpus starts from the committed
# seeds in fuzz/corpus/<corpus>/ (and any others the target names) and keeps what earlier runs
# found, so the committed seeds are never flooded; copy a find worth keeping into fuzz/corpus/
# by hand. The dictionary fuzz/<corpus>.dict is used when there is one. A crash, leak or
# time-out is written to <build>/findings/<corpus>/ and replays with:
# <build>/fuzz/fuzz_<corpus> <file>.
#
# make test builds and runs every target over its seeds with g++, and runs each script for a
# few seconds so that this path cannot rot either. It needs clang++ and clang's runtime
# libraries (clang and libclang-rt-14-dev on Debian 12, installed by scripts/deps.sh).
# FUZZ_CXX names another clang++ (e.g. clang++-16) for a fresh build folder; JOBS sets the
# build's parallel jobs (default: all cores).
set -euo pipefail

if [ $# -lt 1 ]; then
  sed -n '3,6p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
corpus=$1
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))

root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cxx=${FUZZ_CXX:-clang++}

# Links a do-nothing target the way the real ones are linked, so that a missing runtime is
# named before a long build rather than as a linker error after it.
check_libfuzzer() {
  if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "fuzz.sh: $cxx not found; on Debian: apt-get install clang" >&2
    exit 1
  fi
  if ! "$cxx" --version 2>/dev/null | grep -q clang; then
    echo "fuzz.sh: $cxx is not clang++; libFuzzer comes with clang" >&2
    exit 1
  fi
  local probe major
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    > "$probe/probe.cpp"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/log"; then
    major=$("$cxx" -dumpversion | cut -d. -f1)
    cat "$probe/log" >&2
    rm -rf "$probe"
    echo "fuzz.sh: $cxx cannot link libFuzzer; on Debian: apt-get install libclang-rt-$major-dev" >&2
    exit 1
  fi
  rm -rf "$probe"
}

configure() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Assertions stay on (no NDEBUG); -O1 keeps the pace up and the sanitizer reports readable.
  cmake -S "$root" -B "$out" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQUILLORY_SANITIZE=ON -DQUILLORY_LIBFUZZER=ON \
    -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF "${launcher[@]}"
}

check_libfuzzer
if [ ! -f "$out/CMakeCache.txt" ]; then
  configure
fi
seeds="$out/fuzz/$corpus.seeds"
if [ ! -f "$seeds" ]; then
  echo "fuzz.sh: no fuzz target with the corpus '$corpus' in fuzz/CMakeLists.txt" >&2
  exit 2
fi
cmake --build "$out" --target "fuzz_$corpus" -j "${JOBS:-$(nproc)}"

work="$out/work/$corpus"
findings="$out/findings/$corpus"
mkdir -p "$work" "$findings"
while IFS= read -r folder; do
  [ -n "$folder" ] && cp -R "$folder"/. "$work"/
done < "$seeds"

dictionary=()
if [ -f "$root/fuzz/$corpus.dict" ]; then
  dictionary=(-dict="$root/fuzz/$corpus.dict")
fi

# A small quarantine and no filling of fresh blocks keep a long run's memory flat and its
# pace up; freed blocks are still poisoned, so use after free is still caught. The malloc
# limit turns an allocation sized by a lying header into a finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}
exec "$out/fuzz/fuzz_$corpus" "$work" "${dictionary[@]}" -max_total_time="$seconds" \
  -artifact_prefix="$findings/" -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 "$@"
