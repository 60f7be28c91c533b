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

[ -x "$prefix/bin/zendrile" ] || fail "bin/zendrile is not executable"
version=$("$prefix/bin/zendrile" --version)
[ "$version" = "Zendrile 1.77" ] || fail "--version printed '$version'"

grep -qx 'Exec=zendrile %F' "$prefix/share/applications/zendrile.desktop" || fail "the desktop entry's Exec"
grep -qx 'Icon=zendrile' "$prefix/share/applications/zendrile.desktop" || fail "the desktop entry's Icon"
gzip -t "$prefix/share/man/man1/zendrile.1.gz" "$prefix/share/man/ja/man1/zendrile.1.gz" || fail "the manual pages"

[ "$failed" = 0 ] && echo "install: all files in place under the prefix"
exit "$failed"
