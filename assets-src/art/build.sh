#!/bin/sh
# Regenerates every picture: SVG sources (assets-src/art/svg) -> PNGs (resources/).
# Needs python3, rsvg-convert (librsvg2-bin), optional pngquant and optipng,
# and the WenQuanYi Micro Hei font (fonts-wqy-microhei) for the lettering.
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
python3 "$HERE/gen.py"
while read -r rel w h; do
  src="$HERE/svg/$rel.svg"
  out="$ROOT/resources/$rel.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$w" -h "$h" -o "$out" "$src"
  if command -v pngquant >/dev/null 2>&1; then
    pngquant --force --skip-if-larger --quality 80-100 --speed 1 --strip --ext .png "$out" || true
  fi
  if command -v optipng >/dev/null 2>&1; then
    optipng -quiet -o2 -strip all "$out" || true
  fi
done < "$HERE/svg/MANIFEST.txt"
echo "pictures written to $ROOT/resources"
