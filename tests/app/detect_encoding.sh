#!/usr/bin/env bash
# detect_encoding.sh ZENDRILE: "zendrile --detect-encoding FILE..." run as a script runs it,
# without a display: "FILE: NAME" on stdout for each file, NAME as the status bar shows it; a
# file it cannot read is said on stderr and makes the exit status 1, the other files are
# still answered in order. Only the start of a file is read, and nothing waits.
set -euo pipefail
zendrile=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The program must not need a display: with none, and Qt told to use X, starting Qt would fail.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$zendrile" "$@"; }

# Real prose (Natsume Soseki), written in each encoding.
prose='吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。'
printf '%s' "$prose" | iconv -t CP932 >sjis.txt
printf '%s' "$prose" >utf8.txt
{ printf '\xef\xbb\xbf'; printf '%s' "$prose"; } >utf8-bom.txt
{ printf '\xff\xfe'; printf '%s' "$prose" | iconv -t UTF-16LE; } >utf16le.txt
{ printf '\xfe\xff'; printf '%s' "$prose" | iconv -t UTF-16BE; } >utf16be.txt
printf '%s' "$prose" | iconv -t EUC-JP >eucjp.txt
printf '%s' "$prose" | iconv -t ISO-2022-JP >jis.txt
printf 'plain ASCII\r\n' >ascii.txt
: >empty.txt
# Far larger than memory: only its start may be read.
truncate -s 64G sparse.txt
mkdir folder
mkfifo fifo

# name | expected stdout line, or "!" and what stderr says about it
cases=(
  "sjis.txt|sjis.txt: SJIS"
  "utf8.txt|utf8.txt: UTF-8"
  "utf8-bom.txt|utf8-bom.txt: UTF-8 BOM"
  "utf16le.txt|utf16le.txt: UTF-16LE"
  "utf16be.txt|utf16be.txt: UTF-16BE"
  "eucjp.txt|eucjp.txt: EUC-JP"
  "jis.txt|jis.txt: JIS"
  "ascii.txt|ascii.txt: SJIS"
  "empty.txt|empty.txt: SJIS"
  "sparse.txt|sparse.txt: SJIS"
  "missing.txt|!zendrile: missing.txt: No such file or directory"
  "folder|!zendrile: folder: Is a directory"
  "fifo|!zendrile: fifo: not a regular file"
  "/dev/zero|!zendrile: /dev/zero: not a regular file"
  # Opens, then fails to read (the start of the program's own address space is unmapped).
  "/proc/self/mem|!zendrile: /proc/self/mem: Input/output error"
)
# Root reads any file, whatever its mode.
if [ "$(id -u)" != 0 ]; then
  printf 'x' >locked.txt
  chmod 000 locked.txt
  cases+=("locked.txt|!zendrile: locked.txt: Permission denied")
fi

# Each file alone: its line and status 0, or its message and status 1.
for c in "${cases[@]}"; do
  file=${c%%|*} want=${c#*|}
  status=0
  out=$(run --detect-encoding "$file" 2>err) || status=$?
  err=$(cat err)
  if [ "${want:0:1}" = "!" ]; then
    [ "$status" = 1 ] || fail "$file: status $status, not 1"
    [ -z "$out" ] || fail "$file: printed '$out'"
    [ "$err" = "${want:1}" ] || fail "$file: said '$err', not '${want:1}'"
  else
    [ "$status" = 0 ] || fail "$file: status $status"
    [ "$out" = "$want" ] || fail "$file: printed '$out', not '$want'"
    [ -z "$err" ] || fail "$file: said '$err'"
  fi
done

# All of them in one run: every readable file answered in order, every other one said, status 1.
files=() want_out="" want_err=""
for c in "${cases[@]}"; do
  files+=("${c%%|*}")
  want=${c#*|}
  if [ "${want:0:1}" = "!" ]; then want_err+="${want:1}"$'\n'; else want_out+="$want"$'\n'; fi
done
status=0
run --detect-encoding "${files[@]}" >out 2>err || status=$?
[ "$status" = 1 ] || fail "several files with unreadable ones among them: status $status, not 1"
[ "$(cat out)"$'\n' = "$want_out" ] || fail "several files printed: $(cat out)"
[ "$(cat err)"$'\n' = "$want_err" ] || fail "several files said: $(cat err)"

# Only readable files: status 0. Files may come before the option, and after "--" a name that
# looks like an option is a file.
printf 'x' >-v.txt
status=0
out=$(run utf8.txt --detect-encoding sjis.txt -- -v.txt 2>err) || status=$?
[ "$status" = 0 ] || fail "readable files only: status $status"
[ "$out" = $'utf8.txt: UTF-8\nsjis.txt: SJIS\n-v.txt: SJIS' ] || fail "files around the option printed '$out'"

# No file at all is a mistake in the command line.
status=0
out=$(run --detect-encoding 2>err) || status=$?
[ "$status" = 2 ] || fail "no file: status $status, not 2"
grep -q "needs a FILE" err || fail "no file: said '$(cat err)'"

# --help names the mode, in English and in Japanese.
LANG=C run --help | grep -q -- '--detect-encoding FILE' || fail "--help does not name --detect-encoding"
LANG=ja_JP.UTF-8 run --help | grep -q -- '--detect-encoding ファイル' || fail "Japanese --help does not name it"

[ "$failed" = 0 ] && echo "PASS: zendrile --detect-encoding"
exit "$failed"
