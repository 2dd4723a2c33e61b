#!/usr/bin/env bash
# Builds the Debian package in its own build folder: a release build with Debian's
# hardening flags, installed under /usr by CPack and packed as quillory_<version>_<arch>.deb
# in that folder. Prints the package's path last.
#
# Usage: scripts/package.sh BUILD_DIR [extra cmake configure arguments...]
set -euo pipefail

if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: $0 BUILD_DIR [cmake arguments...]" >&2
  exit 2
fi
build=$1
shift
source=$(cd "$(dirname "$0")/.." && pwd)
cmake=${CMAKE:-cmake}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$build/CMakeCache.txt" ]; then
  # The flags Debian builds its own packages with: optimised, hardened, relro and now.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  # The package's files are stripped, so debug information would only cost build time.
  export DEB_CXXFLAGS_MAINT_STRIP=-g
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
  export CXXFLAGS LDFLAGS
  "$cmake" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None -DQUILLORY_PACKAGE=ON \
    -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=OFF "$@"
fi
"$cmake" --build "$build" -j "$jobs"
# Older packages of this build would be mistaken for the new one.
rm -f "$build"/quillory_*.deb
(cd "$build" && cpack -G DEB >cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/quillory_*.deb
