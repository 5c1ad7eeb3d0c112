#!/usr/bin/env bash
# Renders the hicolor PNGs from the scalable globe. They are kept in the repository so
# that building and installing need no SVG renderer; run this after changing the SVG
# (needs rsvg-convert, Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/hicolor"
svg=scalable/apps/org.varnelle.Varnelle.svg
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/org.varnelle.Varnelle.png"
done
