#!/usr/bin/env bash
# check_format.sh [--fix] [ROOT]
# Checks that every C++ source below ROOT's src, tools, tests and bench (ROOT:
# this repository unless given) is as clang-format makes it with ROOT's
# .clang-format, and names each file and line that is not; --fix formats them
# in place instead. The clang-format is the one of the clang the build uses
# (CLANG_FORMAT chooses another): another version formats some lines
# differently. Exit status 0 when all are formatted, 1 when any is not, 2 when
# the tool or ROOT is missing.
set -euo pipefail
fix=0
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
tool=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$tool" > /dev/null; then
  echo "check_format: $tool is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
if [ ! -f "$root/.clang-format" ]; then
  echo "check_format: $root has no .clang-format" >&2
  exit 2
fi

cd "$root"
files=()
for folder in src tools tests bench; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' file; do files+=("$file"); done < <(
    find "$folder" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' \
      -o -name '*.hpp' \) -print0 | sort -z)
done
[ ${#files[@]} -gt 0 ] || { echo "check_format: no C++ sources below $root" >&2; exit 2; }

style=--style=file:$root/.clang-format
if [ "$fix" = 1 ]; then
  "$tool" "$style" -i "${files[@]}"
  exit 0
fi
# --dry-run -Werror names every line that would change; the count of files
# comes after, so that a long report still ends with what it amounts to.
report=$("$tool" "$style" --dry-run -Werror "${files[@]}" 2>&1) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$report"
  bad=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
  if [ -z "$bad" ]; then
    echo "check_format: $tool failed (exit status $status)" >&2
    exit 2
  fi
  echo "check_format: $(printf '%s\n' "$bad" | grep -c .) of ${#files[@]} files are not formatted" \
    "(scripts/check_format.sh --fix formats them):"
  printf '  %s\n' $bad
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
