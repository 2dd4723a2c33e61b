#!/usr/bin/env bash
# Fuzzes the settings file's reading and writing with libFuzzer under AddressSanitizer and
# UBSan. Extra arguments go to libFuzzer, e.g. -runs=10000000 or -jobs=1 -workers=1.
# Usage: scripts/fuzz-settings.sh [seconds] [libFuzzer options...]   (default 60; needs clang++)
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
corpus="$out/settings-corpus"
mkdir -p "$corpus"

sources=(
  fuzz/SettingsFuzz.cpp
  src/app/Settings.cpp src/app/AppTexts.cpp
  src/platform/IniFile.cpp src/platform/BoundedRead.cpp src/platform/CommaText.cpp
  src/platform/Convert.cpp src/platform/TextUtils.cpp
)
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $(pkg-config --cflags Qt6Core) \
  "${sources[@]/#/$root/}" \
  $(pkg-config --libs Qt6Core) -o "$out/settings_fuzz"

# Seeds: files as the game writes them, as people edit them, and as they break.
seed() { printf "$2" > "$corpus/seed-$1"; }
seed written '[Settings]\r\nValues=6,-1,-1,-1,120,80,\r\n\r\n'
seed restore-off '[Settings]\r\nValues=4,0,-1,0,-4,30,\r\n\r\n'
seed edited '; mine\n[Other]\nA = 1\n[ settings ]\n  VALUES = 12 , True , false , 1 , $10 , 0x20\n'
seed quoted '[Settings]\nValues="5","0",\t"-1" "0"\n'
seed short '[Settings]\nValues=99,yes\n[Settings]\nValues=1\n'

# A small quarantine and no filling of fresh blocks keep a long run's memory flat and its
# pace up; freed blocks are still poisoned, so use after free is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}
"$out/settings_fuzz" "$corpus" -dict="$root/fuzz/settings.dict" -max_total_time="$seconds" -max_len=1024 \
  -malloc_limit_mb=512 -rss_limit_mb=2048 "$@"
