#!/usr/bin/env bash
# Fuzzes the WAV decoding path every sound effect goes through (fuzz/WaveDecoderFuzz.cpp) with
# libFuzzer under AddressSanitizer and UBSan; scripts/fuzz.sh says what it needs and where it
# writes. Seeds: the committed odd and broken images and the effects the build synthesises.
# Usage: scripts/fuzz-wave.sh [seconds] [libFuzzer options...]   (default 60)
set -euo pipefail
exec "$(dirname "$0")/fuzz.sh" wave "${1:-60}" -max_len=65536 "${@:2}"
