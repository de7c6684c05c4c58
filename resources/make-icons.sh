#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Renders icon.svg into the PNG icons the program and the desktop use
# (icon-16.png, icon-32.png, icon-48.png, icon-256.png) and the Windows icon
# icon.ico, which holds all four (the 256 px image, PNG-compressed, is the one
# Explorer shows in its large views).
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
# Run it again after changing icon.svg.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 256; do
  rsvg-convert --width "$size" --height "$size" --output "icon-$size.png" icon.svg
done
# The Windows program's icon: the four PNGs in one .ico (needs ImageMagick).
convert icon-16.png icon-32.png icon-48.png icon-256.png icon.ico
