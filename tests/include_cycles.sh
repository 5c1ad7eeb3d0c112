#!/usr/bin/env bash
# Fails when the program's own includes go round in a circle. A header and its source are
# one unit (app/dialog.h and app/dialog.cpp are app/dialog), so a .cpp that includes a
# header whose .cpp includes the first one's header is a cycle too.
# Usage: include_cycles.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

edges() {
  local file from include to
  while IFS= read -r file; do
    from=${file%.*}
    while IFS= read -r include; do
      # Includes name a path from the top folder, or one beside the including file.
      if [ -e "$include" ]; then to=${include%.*}
      elif [ -e "$(dirname "$file")/$include" ]; then to=$(dirname "$file")/${include%.*}
      else continue
      fi
      [ "$to" != "$from" ] && echo "$from $to"
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
  done < <(find app model res cli qt web -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
}

list=$(edges)
if ! tsort <<<"$list" >/dev/null 2>"${TMPDIR:-/tmp}/include_cycles.$$"; then
  echo "include_cycles.sh: these units include each other in a circle:" >&2
  grep -v 'input contains a loop' "${TMPDIR:-/tmp}/include_cycles.$$" | sed 's/^tsort: /  /' >&2
  rm -f "${TMPDIR:-/tmp}/include_cycles.$$"
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/include_cycles.$$"
echo "no include cycles among $(wc -l <<<"$list") includes"
