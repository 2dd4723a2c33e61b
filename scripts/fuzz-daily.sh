#!/usr/bin/env bash
# Fuzzes reading, changing and writing the daily record of the statistics file
# (fuzz/DailyFuzz.cpp) with libFuzzer under AddressSanitizer and UBSan; scripts/fuzz.sh says
# what it needs and where it writes.
# Usage: scripts/fuzz-daily.sh [seconds] [libFuzzer options...]   (default 60)
set -euo pipefail
# A few hundred days are plenty to reach every rule; longer inputs only slow it down.
exec "$(dirname "$0")/fuzz.sh" daily "${1:-60}" -max_len=8192 "${@:2}"
