#!/usr/bin/env bash
# The pages' scripts (web/*.js, planner_web/*.js) and the Firefox tests (tests/web/firefox/*.mjs)
# checked by ESLint's recommended rules and by TypeScript's checks of JavaScript, with what
# they use without defining it declared in tests/lint/pages.d.ts (the planner's core in its
# facade, planner_web/planner_core.js). Fails on any finding. The checkers come from
# tests/lint's committed lock (scripts/test.sh installs them with npm ci; so does
# `source scripts/deps.sh; varnelle_install_node_modules`).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=tests/lint/node_modules/.bin
for tool in eslint tsc; do
  [ -x "$bin/$tool" ] || { echo "No $bin/$tool: install it with" \
    "'source scripts/deps.sh; varnelle_install_node_modules'" >&2; exit 1; }
done
[ -d tests/web/firefox/node_modules/puppeteer-core ] ||
  { echo "No tests/web/firefox/node_modules: the Firefox tests' types come from there" >&2; exit 1; }
status=0
"$bin/eslint" --config tests/lint/eslint.config.js --max-warnings 0 \
  web/*.js planner_web/*.js tests/web/firefox/*.mjs || status=1
# The pages alone (a browser's globals), then the Firefox tests with them (Node's too).
"$bin/tsc" -p tests/lint/tsconfig.json --pretty false || status=1
"$bin/tsc" -p tests/lint/tsconfig.firefox.json --pretty false || status=1
# The planner page's facade takes each call the bindings give, by its own name, and no other:
# tsc sees only the facade, so a call it names that is not bound fails only when it is made.
bound=$(sed -n 's/^ *function("\([A-Za-z]*\)".*/\1/p' planner_web/page_bindings.cpp | sort)
facade=$(sed -n 's/.* this\.\([A-Za-z]*\) = bound\.\1;$/\1/p' planner_web/planner_core.js | sort)
if [ "$bound" != "$facade" ]; then
  echo "planner_web/planner_core.js and planner_web/page_bindings.cpp name other calls" \
    "(< bound only, > in the facade only, or bound under another name):" >&2
  diff <(echo "$bound") <(echo "$facade") | grep '^[<>]' >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "lint: no findings"
exit "$status"
