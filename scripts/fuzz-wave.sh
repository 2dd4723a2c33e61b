#!/usr/bin/env bash
# Fuzzes the WAV decoding path with libFuzzer under AddressSanitizer and UBSan.
# Usage: scripts/fuzz-wave.sh [seconds]   (default 60; needs clang++)
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/corpus"

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $(pkg-config --cflags sdl2) \
  "$root/fuzz/WaveDecoderFuzz.cpp" "$root/src/platform/WaveDecoder.cpp" \
  $(pkg-config --libs sdl2) -o "$out/wave_fuzz"

# Seed with the game's own sounds when a build has made them.
for wav in "$root"/build/Sound/*.wav "$root"/build-test/Sound/*.wav; do
  [ -f "$wav" ] && cp "$wav" "$out/corpus/" || true
done

# The malloc limit turns an allocation sized by a lying header into a finding.
"$out/wave_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=512 -rss_limit_mb=2048
