#!/usr/bin/env bash
# The Debian package CPack makes from the build's install: its name, fields and declared
# dependencies, exactly the installed files under /usr, the program runnable from the
# unpacked tree, and lintian without an error.
set -euo pipefail
build=$1
. "$(dirname "$0")/install_lib.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup-deps)"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$out/zendrile_1.77-1_amd64.deb
[ -f "$deb" ] || { ls "$out"; echo "FAIL: no zendrile_1.77-1_amd64.deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zendrile ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.77-1 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
# names FIELD: the package names of a relationship field, one a line, without versions.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$'; }
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libglib2.0-0 fonts-ipafont-gothic; do
  names Depends | grep -Fqx "$package" || fail "Depends lacks $package: $(field Depends)"
done
for package in qt6-translations-l10n qt6-wayland fcitx5-frontend-qt6 shared-mime-info xchm; do
  names Recommends | grep -Fqx "$package" || fail "Recommends lacks $package: $(field Recommends)"
done

diff <(expected_files | sed 's|^|usr/|' | sort) \
  <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) ||
  fail "the package's files differ from the installed ones (< expected, > in the package)"
dpkg-deb -c "$deb" | awk '$1 ~ /^d/ {print $6}' | grep -qx './usr/share/zendrile/' || fail "no /usr/share/zendrile/"
if dpkg-deb -c "$deb" | awk '{print $2}' | grep -vqx 'root/root'; then fail "files not owned by root"; fi

dpkg-deb -x "$deb" "$out/root"
version=$("$out/root/usr/bin/zendrile" --version)
[ "$version" = "Zendrile 1.77" ] || fail "the unpacked program printed '$version'"
file_type=$(od -An -c -N 4 "$out/root/usr/bin/zendrile" | tr -d ' ')
[ "$file_type" = 177ELF ] || fail "usr/bin/zendrile is not an ELF program"

# Errors fail the run; warnings and notes are printed for whoever reads the log.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || fail "lintian reported errors"
grep -v 'running with root privileges' "$out/lintian.log" || true

[ "$failed" = 0 ] && echo "package: $(basename "$deb") holds every file and declares its dependencies"
exit "$failed"
