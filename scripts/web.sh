#!/usr/bin/env bash
# Builds the browser page (installing what is missing): one file, build-web/web/varnelle.html,
# that opens from disk in any browser with no server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing
varnelle_build_web
echo "The page: $PWD/build-web/web/varnelle.html"
