#!/usr/bin/env bash
# cmake --install into a temporary prefix: exactly the expected files, each in its place, the
# icons at their sizes, the program runnable from there and beside its data directory.
set -euo pipefail
build=$1
. "$(dirname "$0")/install_lib.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

diff <(expected_files | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected ones (< expected, > installed)"
[ -d "$prefix/share/zendrile" ] || fail "no data directory share/zendrile"
# The program finds its data directory from its own: bin/../share/zendrile.
[ -d "$prefix/bin/../share/zendrile" ] || fail "the data directory is not beside bin"

for png in "$prefix"/share/icons/hicolor/*/apps/zendrile.png; do
  dir=${png%/apps/zendrile.png}
  [ "$(png_size "$png")" = "${dir##*/}" ] || fail "$png is $(png_size "$png"), not ${dir##*/}"
done

# The scalable icon is a valid SVG drawn after the program's 32 x 32 bitmap: rendered at that
# size, at most 5 % of its pixels differ from the bitmap's (a mirrored Z differs in 14 %).
svg="$prefix/share/icons/hicolor/scalable/apps/zendrile.svg"
rendered=$(mktemp --suffix=.png)
if rsvg-convert -w 32 -h 32 -o "$rendered" "$svg"; then
  differing=$(compare -metric AE -fuzz 35% "$rendered" "$prefix/share/icons/hicolor/32x32/apps/zendrile.png" null: 2>&1 || true)
  [ "$differing" -le 51 ] 2>/dev/null || fail "the scalable icon at 32 px differs from the bitmap in $differing pixels"
  # The large sizes are rendered from it, not the bitmap enlarged: their edges are smooth.
  colours=$(convert "$prefix/share/icons/hicolor/256x256/apps/zendrile.png" -format %k info:)
  [ "$colours" -gt 16 ] || fail "the 256 px icon has only $colours colours: an enlarged bitmap"
else
  fail "the scalable icon does not render"
fi
rm -f "$rendered"

[ -x "$prefix/bin/zendrile" ] || fail "bin/zendrile is not executable"
version=$("$prefix/bin/zendrile" --version)
[ "$version" = "Zendrile 1.77" ] || fail "--version printed '$version'"

grep -qx 'Exec=zendrile %F' "$prefix/share/applications/zendrile.desktop" || fail "the desktop entry's Exec"
grep -qx 'Icon=zendrile' "$prefix/share/applications/zendrile.desktop" || fail "the desktop entry's Icon"
gzip -t "$prefix/share/man/man1/zendrile.1.gz" "$prefix/share/man/ja/man1/zendrile.1.gz" || fail "the manual pages"

# The licence: the copyright file holds LICENSE's holder and terms word for word, the metadata
# and both manual pages name it.
source_dir=$(dirname "$0")/../..
words() { sed 's/^ \.$//' "$@" | tr -s '[:space:]' ' '; }
copyright="$prefix/share/doc/zendrile/copyright"
holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
[ -n "$holder" ] || fail "LICENSE names no copyright holder"
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file does not name the MIT (Expat) licence"
case "$(words "$copyright")" in
  *"$(sed -n '/^Permission/,$p' "$source_dir/LICENSE" | words)"*) ;;
  *) fail "the copyright file lacks the terms of LICENSE" ;;
esac
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/org.zendrile.Zendrile.metainfo.xml" ||
  fail "the metadata names no project licence"
for page in man/man1 man/ja/man1; do
  zcat "$prefix/share/$page/zendrile.1.gz" | grep -q 'MIT' || fail "$page/zendrile.1 does not name the licence"
done

[ "$failed" = 0 ] && echo "install: all files in place under the prefix"
exit "$failed"
