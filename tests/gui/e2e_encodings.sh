#!/usr/bin/env bash
# End to end on a real X server with a window manager: files in other encodings than CP932.
# A UTF-8 file with Japanese and an emoji opened from the Open dialog shows "UTF-8" in the
# status bar, takes typed text and saves as UTF-8 around it, and its copy pastes into a CP932
# document with "?" for the emoji; an EUC-JP file shows "EUC-JP" and is read again as SJIS
# through the File menu's last item; a UTF-16LE file with a byte-order mark is saved as UTF-8
# through the Save As dialog's encoding list. The status bar is read over the accessibility
# bus.
# Usage: e2e_encodings.sh PATH-TO-ZENDRILE   (SHOTS=DIR leaves screenshots there)
set -euo pipefail
source "$(dirname "$0")/e2e_atspi.sh"
zendrile=$1
e2e_wm=openbox
source "$(dirname "$0")/e2e_lib.sh"

printf '日本語のテキスト 😀\n二行目\n' >"$e2e_work/utf8.txt"
# "一行目 日本語" in EUC-JP, and "UTF-16 の文" in UTF-16LE with its mark.
printf '\xb0\xec\xb9\xd4\xcc\xdc \xc6\xfc\xcb\xdc\xb8\xec\n' >"$e2e_work/euc.txt"
printf '\xff\xfeU\x00T\x00F\x00-\x001\x006\x00 \x00n0\x87e\n\x00' >"$e2e_work/utf16.txt"

e2e_display
# Started before the program, which looks for the bus once as it starts.
atspi ready
e2e_launch "$zendrile"

# The status bar's panes as a screen reader reads them: the encoding pane among them.
panes=""
pane_shown() {
  panes=$(atspi names Zendrile "Zendrile Version 1.77" label 2>"$e2e_work/atspi.log" || true)
  grep -qx "$1" <<<"$panes"
}
expect_pane() {
  e2e_poll e2e_alive pane_shown "$1" || e2e_fail "the status bar does not show $1: $(tr '\n' '|' <<<"$panes")" "$e2e_work/atspi.log" "$e2e_work/app.log"
}

# A file through the Open dialog, its encoding detected.
open_file() {
  local main
  main=$(e2e_main_window)
  e2e_wait_focus "$main"
  xdotool key ctrl+o
  e2e_wait_dialog "^開く$"
  xdotool type --delay 60 "$1"
  [ -z "${2:-}" ] || e2e_shot "$2"
  xdotool key Return
  e2e_wait_closed "$e2e_dialog" "the open dialog"
  e2e_wait_focus "$main"
  e2e_wait_quiet  # the file read
}

expect_pane SJIS  # the new document of the start
open_file utf8.txt encodings-open-dialog
expect_pane UTF-8
e2e_shot encodings-utf8-opened
xdotool type --delay 120 "追加abc"
xdotool key --delay 100 ctrl+s
e2e_expect_file "$e2e_work/utf8.txt" "$(printf '追加abc日本語のテキスト 😀\n二行目\n' | e2e_hex)"
e2e_shot encodings-utf8-saved

# Copied whole and pasted into the start's new document (CP932): other programs get the
# characters (no CP932 bytes of Zendrile's own, which a UTF-8 text has none of), and the
# emoji comes in as "?".
if command -v xclip >/dev/null; then
  xdotool key --delay 100 ctrl+a ctrl+c
  printf '追加abc日本語のテキスト 😀\n二行目\n' >"$e2e_work/unicode"
  e2e_poll e2e_clipboard_is "$e2e_work/unicode" ||
    e2e_fail "the clipboard does not hold the UTF-8 text's characters: $(xclip -o -selection clipboard | e2e_hex)"
  ! xclip -o -selection clipboard -t TARGETS | grep -qx application/x-zendrile-cp932 ||
    e2e_fail "a UTF-8 text's copy offers CP932 bytes"
  xdotool key --delay 150 ctrl+F6
  expect_pane SJIS
  xdotool key --delay 100 ctrl+v
  expect_pane "CP932 で表せない文字を ? に置き換えました (1 文字)"
  e2e_shot encodings-pasted-into-sjis
  xdotool key --delay 100 ctrl+a ctrl+c
  printf '追加abc日本語のテキスト ?\r\n二行目\r\n' | iconv -f UTF-8 -t CP932 >"$e2e_work/pasted"
  e2e_poll e2e_clipboard_is "$e2e_work/pasted" application/x-zendrile-cp932 ||
    e2e_fail "the CP932 document did not take the paste by its rule"
fi

# EUC-JP, then read again as SJIS: the list's second entry, after 自動判別.
open_file euc.txt
expect_pane EUC-JP
e2e_shot encodings-eucjp-opened
xdotool key --delay 150 alt+f e
e2e_wait_dialog "^文字コードを指定して開き直す$"
xdotool key --delay 100 Home Down
e2e_shot encodings-reopen-dialog
xdotool key --delay 100 Return
e2e_wait_closed "$e2e_dialog" "the reopen dialog"
expect_pane SJIS
e2e_shot encodings-eucjp-as-sjis
e2e_wait_focus "$(e2e_main_window)"
xdotool key --delay 100 ctrl+s
e2e_expect_file "$e2e_work/euc.txt" "$(printf '\xb0\xec\xb9\xd4\xcc\xdc \xc6\xfc\xcb\xdc\xb8\xec\n' | e2e_hex)"

# UTF-16LE with its mark, saved as UTF-8 from the Save As dialog's encoding list: its
# label's access key, then the entry after SJIS.
open_file utf16.txt
expect_pane UTF-16LE
xdotool key --delay 150 alt+f a
e2e_wait_dialog "^名前を付けて保存$"
xdotool key --delay 100 ctrl+a
xdotool type --delay 60 "as-utf8"
xdotool key --delay 150 alt+e
e2e_wait_quiet  # the list focused
xdotool key --delay 100 Home Down
e2e_shot encodings-save-as-dialog
xdotool key --delay 100 Return
e2e_wait_quiet
# The list takes the first Return when it was open; the dialog the next.
e2e_viewable "$e2e_dialog" && xdotool key --delay 100 Return
e2e_wait_closed "$e2e_dialog" "the save dialog"
e2e_expect_file "$e2e_work/as-utf8.txt" "$(printf 'UTF-16 の文\n' | e2e_hex)"
e2e_shot encodings-saved-as-utf8
expect_pane UTF-8
e2e_expect_file "$e2e_work/utf16.txt" "$(printf '\xff\xfeU\x00T\x00F\x00-\x001\x006\x00 \x00n0\x87e\n\x00' | e2e_hex)"
echo "UTF-8, EUC-JP and UTF-16 files open in their encodings and save in them or as chosen"
