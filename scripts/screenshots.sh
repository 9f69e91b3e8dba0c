#!/usr/bin/env bash
# Screenshots of the panels in the real window, under Xvfb, in Chinese and in English:
#   scripts/screenshots.sh [OUTDIR]        (default build/screenshots)
# Each picture is one run of the game; xdotool clicks the buttons and holds the keys a player
# would, and the game writes the picture itself (--screenshot) after a fixed number of frames.
# Needs xvfb and xdotool (apt-get install xvfb xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-build/screenshots}"
GAME=build/bin/trickdoor
mkdir -p "$OUT"
command -v xdotool >/dev/null || { echo "screenshots: xdotool is missing (apt-get install xdotool)" >&2; exit 1; }

DISPLAY_NO=":$((90 + RANDOM % 100))"
Xvfb "$DISPLAY_NO" -screen 0 1280x720x24 >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
export DISPLAY="$DISPLAY_NO"
sleep 1

# Window pixels (1280x720) of the buttons; the canvas is 1920x1080 scaled by 2/3.
PLAY="640 420"; LEVELS="640 533"; SETTINGS="1207 73"; PAUSE="1207 73"; HINT="1093 73"
RIGHT_PAGE="1207 367"; PAUSE_SOUND="800 433"

# shot NAME LANGUAGE FRAMES [action...]; actions: "wait S", "click X Y", "down KEY", "up KEY", "tap KEY".
shot() {
    local name=$1 language=$2 frames=$3
    shift 3
    local data
    data=$(mktemp -d)
    TRICKDOOR_DATA_DIR="$data" "$GAME" --language "$language" --frames "$frames" --screenshot "$OUT/$name.png" \
        >"$OUT/$name.log" 2>&1 &
    local pid=$!
    sleep 3  # logo, then the title screen
    for action in "$@"; do
        read -r verb a b <<<"$action"
        case $verb in
            wait) sleep "$a" ;;
            click) xdotool mousemove "$a" "$b" click 1; sleep 0.3 ;;
            down) xdotool keydown "$a" ;;
            up) xdotool keyup "$a" ;;
            tap) xdotool keydown "$a"; sleep 0.1; xdotool keyup "$a" ;;
        esac
    done
    wait $pid || echo "screenshots: $name: the game ended with an error (see $OUT/$name.log)" >&2
    rm -rf "$data"
    echo "$OUT/$name.png"
}

for language in Chinese English; do
    l=$(echo "$language" | tr 'A-Z' 'a-z')
    shot "start_$l" "$language" 120
    shot "levels_$l" "$language" 160 "click $LEVELS"
    shot "levels_page2_$l" "$language" 230 "click $LEVELS" "wait 0.8" "click $RIGHT_PAGE"
    shot "play_$l" "$language" 180 "click $PLAY"
    shot "pause_$l" "$language" 220 "click $PLAY" "wait 1.5" "click $PAUSE"
    shot "pause_soundoff_$l" "$language" 240 "click $PLAY" "wait 1.5" "click $PAUSE" "wait 0.8" "click $PAUSE_SOUND"
    shot "tip_$l" "$language" 220 "click $PLAY" "wait 1.5" "click $HINT"
    shot "settings_$l" "$language" 160 "click $SETTINGS"
    # Level 1 played with the keyboard: run right, hop the wall, take the key, into the door.
    shot "result_$l" "$language" 330 "click $PLAY" "wait 1" "down d" "wait 0.9" "tap w" "wait 0.5" "tap w" "wait 4" "up d"
done
