#!/usr/bin/env bash
# Writes the README's menu screenshots into docs/: the menu and game 9's detail panel in each
# language, each from a first start on a device of that language. Needs a built partygames
# (default build/debug/app/partygames); pngquant, when installed, makes the files smaller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/debug/app/partygames}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"
# Game 9's button sits in the fifth column of the second row of the 1280 x 720 menu.
printf '10 click 1120 417\n' >"$work/detail.txt"
for pair in english:en_US korean:ko_KR japanese:ja_JP; do
    lang=${pair%%:*}
    locale=${pair##*:}
    LANG=$locale.UTF-8 "$program" --frames 5 --data-dir "$work/$lang-menu" \
        --screenshot "$root/docs/menu_$lang.png" >/dev/null 2>&1
    LANG=$locale.UTF-8 "$program" --frames 20 --data-dir "$work/$lang-detail" \
        --input "$work/detail.txt" --screenshot "$root/docs/detail_$lang.png" >/dev/null 2>&1
done
if command -v pngquant >/dev/null; then
    for f in "$root"/docs/menu_*.png "$root"/docs/detail_*.png; do
        pngquant --force --skip-if-larger --quality 70-95 --output "$f" "$f" || true
    done
fi
ls -l "$root"/docs/menu_*.png "$root"/docs/detail_*.png
