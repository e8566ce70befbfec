#!/usr/bin/env bash
# Fails, naming the files and lines, when a C++ source no longer matches .clang-format.
# Reformat with: git ls-files '*.cpp' '*.h' | grep -v '^data/' | xargs clang-format -i
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^data/')
else
  mapfile -t sources < <(find . -path ./data -prune -o -path './build*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "El formato del código no sigue .clang-format: aplique clang-format -i a los archivos citados." >&2
  exit 1
fi
echo "Formato: ${#sources[@]} archivos conformes."
