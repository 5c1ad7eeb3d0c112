#!/usr/bin/env bash
# Holds the layout of the source tree: which folder may include which, every project include
# written "folder/file.h" from the top folder and found there, and no two units including
# each other in a circle (a header and its source are one unit: files/csv_reader.h and
# files/csv_reader.cpp are files/csv_reader).
# Usage: include_layout.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The folders each folder may include besides itself. Nothing else may be included; a folder
# not in the table may not be scanned into the program.
declare -A allowed=(
  [translation]=""
  [windows]=""
  [model]="translation"
  [files]="model translation"
  [cli]="files model translation windows"
  [res]="model translation"
  [app]="res model translation"
  [qt]="app res model translation"
  [win32]="app res model translation windows"
  [web]="app res files model translation"
  [planner]="files model translation"
  [planner_qt]="planner qt app res files model translation"
  [planner_web]="planner web app res files model translation"
  [fuzz]="planner cli files app model translation"
  [bench]="planner_qt planner qt win32 app res files model translation windows"
  [tests]="planner_qt planner_web planner web qt win32 cli app res files model translation windows"
)
sources=(translation windows model files cli res app qt win32 web planner planner_qt planner_web fuzz bench tests)

failed=0
fail() {
  echo "include_layout.sh: $*" >&2
  failed=1
}

edges=$(mktemp)
trap 'rm -f "$edges" "$edges.err"' EXIT
for folder in "${sources[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    from=${file%.*}
    while IFS=: read -r line include; do
      # Qt's moc writes these beside the build; they are not the program's files.
      [[ $include == *.moc ]] && continue
      if [[ $include != */* ]]; then
        fail "$file:$line: \"$include\" names no folder; write \"folder/${include}\""
        continue
      fi
      if [ ! -e "$include" ]; then
        fail "$file:$line: \"$include\" is not a file of the source tree"
        continue
      fi
      to_folder=${include%%/*}
      if [ "$to_folder" != "$folder" ] && [[ " ${allowed[$folder]} " != *" $to_folder "* ]]; then
        fail "$file:$line: $folder/ may not include $to_folder/ (allowed: ${allowed[$folder]:-nothing})"
      fi
      to=${include%.*}
      [ "$to" != "$from" ] && echo "$from $to" >>"$edges"
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" |
      sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1:\2/')
  done < <(find "$folder" \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# A folder of sources that the table does not know is a layer nobody has placed.
for dir in */; do
  dir=${dir%/}
  [[ $dir == build* ]] && continue
  if [ -z "${allowed[$dir]+set}" ] && [ -n "$(find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
    fail "$dir/ holds sources but has no row in the table of allowed includes"
  fi
done

if ! tsort "$edges" >/dev/null 2>"$edges.err"; then
  fail "these units include each other in a circle:"
  grep -v 'input contains a loop' "$edges.err" | sed 's/^tsort: /  /' >&2
fi
[ "$failed" -eq 0 ] || exit 1
echo "the layout holds: $(wc -l <"$edges") includes, each along an allowed edge, none in a circle"
