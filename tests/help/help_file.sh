#!/usr/bin/env bash
# help_file.sh ZENDRILE.CHM SOURCE_DIR: the compiled help file read back as a viewer reads
# it. Every index entry of the guide's index is in the binary index as its Japanese text (in
# UTF-16, the form viewers list); the index, contents and pages stored inside hold the guide's
# text in the code page the viewer decodes them with; a full-text index is there for search.
set -euo pipefail
chm=$1 src=$2
command -v extract_chmLib >/dev/null || { echo "FAIL: extract_chmLib is not installed (libchm-bin, scripts/setup-deps)"; exit 1; }
[ -s "$chm" ] || { echo "FAIL: no $chm"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
extract_chmLib "$chm" "$out/chm" >/dev/null
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# words: the input as 16-bit little-endian words in hex, one space before each.
words() { od -An -v -tx2 --endian=little | tr -s ' \n' '  ' | sed 's/ *$//'; }

btree="$out/chm/\$WWKeywordLinks/BTree"
[ -s "$btree" ] || fail "no binary index (\$WWKeywordLinks/BTree)"
tree_words=" $(words <"$btree") "
names=$(grep -o '<param name="Name" value="[^"]*"' "$src/index.hhk" | sed 's/.*value="//; s/"$//')
[ "$(echo "$names" | grep -c .)" -ge 10 ] || fail "the guide's index has too few entries to check"
while IFS= read -r name; do
  # A keyword stands between the fields before it (ending in a 0 or a -1 word) and its NUL.
  keyword=$(printf '%s' "$name" | iconv -f UTF-8 -t UTF-16LE | words)
  case "$tree_words" in
    *" 0000$keyword 0000 "* | *" ffff$keyword 0000 "*) ;;
    *) fail "the binary index lacks \"$name\"" ;;
  esac
done <<<"$names"
case "$tree_words" in *" 003f 003f "*) fail "the binary index has \"??\" in a keyword" ;; esac

# The stored index is the guide's, in UTF-8 as its charset says; the contents and the pages
# are in Shift_JIS, the help file's code page, and read back as the guide wrote them.
cmp -s "$src/index.hhk" "$out/chm/index.hhk" || fail "the stored index.hhk differs from the guide's"
for page in "$src"/*.html "$src"/toc.hhc; do
  stored="$out/chm/$(basename "$page")"
  if [ ! -f "$stored" ]; then fail "$(basename "$page") is not in the help file"; continue; fi
  iconv -f CP932 -t UTF-8 "$stored" | cmp -s - "$page" || fail "$(basename "$page") does not read back as written"
done

fti="$out/chm/\$FIftiMain"
[ -s "$fti" ] || fail "no full-text index (\$FIftiMain)"

[ "$failed" = 0 ] && echo "help file: $(echo "$names" | grep -c .) index entries intact, contents and pages in Shift_JIS, full-text index present"
exit "$failed"
