#!/usr/bin/env bash
# validate.sh KIND FILE: the standard validator of a desktop entry, AppStream metadata or a
# manual page; fails on an error and on any warning it prints.
set -euo pipefail
kind=$1 file=$2
case $kind in
  desktop) command=(desktop-file-validate "$file") ;;
  metainfo) command=(appstreamcli validate --no-net --explain "$file") ;;
  man) command=(man --warnings -E UTF-8 -l "$file") ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
command -v "${command[0]}" >/dev/null || { echo "FAIL: ${command[0]} is not installed (scripts/setup-deps)"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
case $kind in
  # A manual page is rendered; what groff says on the way are its warnings.
  man) LC_ALL=C.UTF-8 MANWIDTH=80 "${command[@]}" 2>"$log" >/dev/null || status=$? ;;
  *) "${command[@]}" >"$log" 2>&1 || status=$? ;;
esac
cat "$log"
[ "$status" = 0 ] || { echo "FAIL: ${command[0]} exited with $status"; exit 1; }
case $kind in
  desktop|man) [ -s "$log" ] && { echo "FAIL: warnings"; exit 1; } ;;
  # appstreamcli ends with its summary; pedantic notes alone do not count.
  metainfo) grep -Eq '^[EWI]: ' "$log" && { echo "FAIL: errors, warnings or notes"; exit 1; } ;;
esac
echo "valid: $file"
