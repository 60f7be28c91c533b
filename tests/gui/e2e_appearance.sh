#!/usr/bin/env bash
# End to end on a real X server: Zendrile started with a navy background and white text from
# its settings file; "環境を初期設定に戻す" chosen from the View menu with the keyboard turns
# the window white and writes the default appearance into Zendrile.ini.
# Usage: e2e_appearance.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
zendrile=$(e2e_copy_program "$1")
ini="$(dirname "$zendrile")/Zendrile.ini"
printf '16,Sans,128,0,0,1,255,255,255' >"$ini"  # background blue 128: navy
file="$e2e_work/memo.txt"
printf 'abc\r\n' >"$file"
e2e_start "$zendrile" "$file"

# A point inside the editing view, below the text.
eval "$(xdotool getwindowgeometry --shell "$(e2e_main_window)")"
px=$((X + WIDTH / 2))
py=$((Y + HEIGHT * 2 / 3))
e2e_wait_pixel "$px" "$py" 0,0,128 "the navy background before the reset"
e2e_shot navy

# 表示(V): ﾂｰﾙ ﾊﾞｰ, ｽﾃｰﾀｽ ﾊﾞｰ, ﾌｫﾝﾄ属性の設定, 背景ｶﾗｰの変更, 環境を初期設定に戻す.
xdotool key --delay 150 alt+v Down Down Down Down Return
# "12,ＭＳ ゴシック,255,255,255,1,0,0,0" in CP932.
e2e_expect_file "$ini" "$(printf '12,\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e,255,255,255,1,0,0,0' | e2e_hex)"
e2e_wait_pixel "$px" "$py" 255,255,255 "the white background after the reset"
e2e_shot reset
echo "the reset turned the window white and wrote the default settings"
