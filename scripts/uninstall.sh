#!/usr/bin/env bash
# Removes what installing put under a prefix, as the install recorded it in the game's
# folder: every file it placed, then each folder it had to create, deepest first, once
# that folder is empty. Files that the install did not place (the settings the game
# wrote, anything of the user's) stay, and so do the folders that hold them.
#
# Usage: scripts/uninstall.sh PREFIX
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
prefix=${1%/}
app_dir="$prefix/lib/quillory"
files_record="$app_dir/install_manifest.txt"
dirs_record="$app_dir/install_dirs.txt"

if [ ! -f "$files_record" ]; then
  echo "Quillory is not installed under $prefix (no $files_record)." >&2
  exit 1
fi

# Read both records before removing anything: they are among the files removed.
mapfile -t files < "$files_record"
dirs=()
if [ -f "$dirs_record" ]; then
  mapfile -t dirs < "$dirs_record"
fi

removed=0
for f in "${files[@]}"; do
  [ -n "$f" ] || continue
  # Only files and links: a recorded path that has since become a folder is not ours to empty.
  if [ -L "$f" ] || [ -f "$f" ]; then
    rm -f -- "$f"
    removed=$((removed + 1))
  elif [ -e "$f" ]; then
    echo "Left in place (not a file): $f" >&2
  fi
done

# Deepest first, so that a folder's emptied subfolders are gone before it is tried.
kept=()
while IFS= read -r d; do
  [ -n "$d" ] && [ -d "$d" ] || continue
  if ! rmdir -- "$d" 2>/dev/null; then
    kept+=("$d")
  fi
done < <(for d in "${dirs[@]}"; do printf '%s\t%s\n' "${#d}" "$d"; done | sort -t $'\t' -k1,1nr | cut -f2-)

echo "Removed $removed installed files from $prefix."
for d in "${kept[@]}"; do
  echo "Kept, not empty: $d"
done
