#!/usr/bin/env bash
# Builds everything and runs every test (model, command line and windows, headless).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing
varnelle_build default build
QT_QPA_PLATFORM=offscreen ctest --preset default -j "$(nproc)" "$@"
