#!/usr/bin/env bash
# Writes the README's game screenshots into docs/: each built game's scene in play, in English,
# each from a first start on a device of that language, its start options (where it has any)
# pressed by a script of timed input. Needs a built partygames (default
# build/debug/app/partygames); pngquant, when installed, makes the files smaller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/debug/app/partygames}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"
# scene, frames, then the input lines (frame, event, arguments) separated by ";". Points are
# on the 1280 x 720 screen, origin at the bottom left.
games=(
    "1|240|30 down 640 240;45 up 640 240"
    "2|75|40 down 900 290"
    "3|150|"
    "5|200|"
    "6|120|"
    "7|150|"
    "8|150|30 click 640 125"
    "9|150|40 click 640 307;70 down 640 300;110 up 640 300"
    "10|200|"
    "11|150|"
    "13|80|60 touch 0 began 1000 400;62 touch 0 moved 1000 520;64 touch 0 ended 1000 520"
    "12|30|10 touch 0 began 595 80;12 touch 0 moved 595 126;14 touch 0 moved 650 126;16 touch 0 moved 710 126;18 touch 0 ended 710 126"
    "14|260|"
    "16|300|"
    "17|420|30 click 640 133"
    "18|200|30 click 640 168;60 click 640 70;90 click 640 70"
    "19|150|"
)
for entry in "${games[@]}"; do
    IFS='|' read -r scene frames input <<<"$entry"
    tr ';' '\n' <<<"$input" >"$work/$scene.txt"
    LANG=en_US.UTF-8 "$program" --scene "$scene" --frames "$frames" --data-dir "$work/$scene" \
        --input "$work/$scene.txt" --screenshot "$root/docs/game_$scene.png" >/dev/null 2>&1
done
if command -v pngquant >/dev/null; then
    for f in "$root"/docs/game_*.png; do
        pngquant --force --skip-if-larger --quality 70-95 --output "$f" "$f" || true
    done
fi
ls -l "$root"/docs/game_*.png
