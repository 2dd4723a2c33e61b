#!/usr/bin/env bash
# Fuzzes the settings file's reading and writing (fuzz/SettingsFuzz.cpp) with libFuzzer under
# AddressSanitizer and UBSan; scripts/fuzz.sh says what it needs and where it writes.
# Usage: scripts/fuzz-settings.sh [seconds] [libFuzzer options...]   (default 60)
# e.g. scripts/fuzz-settings.sh 600 -runs=10000000 or -jobs=1 -workers=1.
set -euo pipefail
exec "$(dirname "$0")/fuzz.sh" settings "${1:-60}" -max_len=1024 "${@:2}"
