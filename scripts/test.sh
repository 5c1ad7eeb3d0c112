#!/usr/bin/env bash
# Builds everything and runs every test (model, command line, windows and the browser
# pages, headless, in Chromium and in Firefox, and the Windows programs under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing
varnelle_install_node_modules
varnelle_build default build
varnelle_build_web
varnelle_build windows build-windows
QT_QPA_PLATFORM=offscreen ctest --preset default -j "$(nproc)" "$@"
