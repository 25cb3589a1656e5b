#!/usr/bin/env bash
# Checks that every C++ file git tracks follows .clang-format; prints the files that do not and
# exits non-zero. Run by ./test; `clang-format -i FILE` applies the format to a file.
set -uo pipefail
cd "$(dirname "$0")/.."
count=$(git ls-files '*.cpp' '*.h' | wc -l)
bad=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "Not formatted (clang-format -i FILE to fix):"
  echo "$bad"
  exit 1
fi
echo "Formatting: $count files follow .clang-format"
