#!/usr/bin/env bash
# Fuzzes reading a pattern code as players paste one (fuzz/PatternCodeFuzz.cpp) with libFuzzer
# under AddressSanitizer and UBSan; scripts/fuzz.sh says what it needs and where it writes.
# Usage: scripts/fuzz-patterncode.sh [seconds] [libFuzzer options...]   (default 60)
set -euo pipefail
# The longest code is 32 characters with its dashes; room to spare for blanks around it.
exec "$(dirname "$0")/fuzz.sh" patterncode "${1:-60}" -max_len=128 "${@:2}"
