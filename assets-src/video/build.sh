#!/usr/bin/env bash
# Makes the start-up video and the test fixture from the game's own pictures and sounds with the
# ffmpeg command line (Debian's `ffmpeg`; only needed to make them again, not to build or play):
#   resources/Video/Startup.mp4       3 s, 640x360, 24 fps, H.264 + AAC (the door's sound)
#   tests/assets/video/Bars.mp4       4 frames of known colours, for the decoder's tests
# Run from anywhere: assets-src/video/build.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
res="$root/resources"
out="$res/Video/Startup.mp4"
mkdir -p "$res/Video" "$root/tests/assets/video"

# The little hero runs in from the left along a strip of floor to the door, the door swings open
# (its sound) and the hero steps through; the title fades in above. White all round, as the
# launcher's screen is white.
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=white:s=640x360:r=24:d=3" \
  -loop 1 -framerate 168 -t 3 -i "$res/Sprites/World/floor.png" \
  -loop 1 -framerate 24 -t 3 -i "$res/Sprites/World/door_frame.png" \
  -loop 1 -framerate 24 -t 3 -i "$res/Sprites/World/door_leaf.png" \
  -loop 1 -framerate 12 -t 3 -start_number 0 -i "$res/Sprites/Character/run_%d.png" \
  -loop 1 -framerate 24 -t 3 -i "$res/UI/gameTitleEN.png" \
  -i "$res/Sound/DoorOpen.wav" \
  -filter_complex "
    [1]scale=96:96,tile=7x1,fps=24,crop=640:96:0:0[floor];
    [2]scale=96:144[frame];
    [3]scale=72:120[leaf];
    [4]scale=96:96,fps=24[hero];
    [5]format=rgba,scale=400:109,fade=in:st=1.8:d=0.7:alpha=1[title];
    [0][floor]overlay=0:264[a];
    [a][frame]overlay=480:120[b];
    [b][hero]overlay=x='-96+t*300':y=168:enable='lt(t,1.98)'[c];
    [c][leaf]overlay=492:138:enable='lt(t,1.5)'[d];
    [d][title]overlay=50:50,format=yuv420p[v];
    [6]adelay=1500:all=1,apad,atrim=0:3,aformat=channel_layouts=mono[s]" \
  -map "[v]" -map "[s]" -t 3 \
  -c:v libx264 -preset veryslow -crf 24 -pix_fmt yuv420p \
  -c:a aac -b:a 48k -ar 44100 -movflags +faststart -map_metadata -1 "$out"

# Four frames, each a left and a right half of one flat colour (the colours are listed in
# tests/engine/video/VideoDecoderTest.cpp), 32x16 at 8 fps, lossless H.264 (4:2:0, as the start-up video) in the same container.
fix="$root/tests/assets/video/Bars.mp4"
python3 -c '
import sys
colors = ["ff0000", "00ff00", "0000ff", "ffffff", "000000", "ffff00", "808080", "00ffff"]
for i in range(4):
    left, right = bytes.fromhex(colors[2 * i]), bytes.fromhex(colors[2 * i + 1])
    sys.stdout.buffer.write((left * 16 + right * 16) * 16)
' | ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -s 32x16 -r 8 -i - \
  -c:v libx264 -qp 0 -preset veryslow -pix_fmt yuv420p -movflags +faststart -map_metadata -1 "$fix"

ls -l "$out" "$fix"
