#!/usr/bin/env bash
# Fuzzes reading, changing and writing the statistics file (fuzz/StatisticsFuzz.cpp) with
# libFuzzer under AddressSanitizer and UBSan; scripts/fuzz.sh says what it needs and where it
# writes.
# Usage: scripts/fuzz-statistics.sh [seconds] [libFuzzer options...]   (default 60)
set -euo pipefail
# Twelve count sections with their pattern lists fit easily; longer inputs only slow it down.
exec "$(dirname "$0")/fuzz.sh" statistics "${1:-60}" -max_len=4096 "${@:2}"
