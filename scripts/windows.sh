#!/usr/bin/env bash
# Builds the Windows programs (installing what is missing), cross-built by mingw-w64 and
# linked statically, and packs them with the two pages and the sample empire into one zip:
# build-windows/varnelle-windows.zip, whose folder varnelle-windows runs where it is
# unzipped.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
varnelle_install_missing
varnelle_build windows build-windows
varnelle_build_web

staging=build-windows/varnelle-windows
rm -rf "$staging" build-windows/varnelle-windows.zip
mkdir -p "$staging"
cp build-windows/win32/varnelle.exe build-windows/cli/varnelle-calc.exe \
   build-web/web/varnelle.html build-web/web/varnelle-empire.html \
   planner_qt/sample-empire.csv "$staging/"
# Windows' own line ends, so that Notepad shows the text as it is meant.
sed 's/$/\r/' win32/README.txt >"$staging/README.txt"
(cd build-windows && python3 -m zipfile -c varnelle-windows.zip varnelle-windows)
ls -l "$staging"
echo "The zip: $PWD/build-windows/varnelle-windows.zip"
