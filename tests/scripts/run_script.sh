#!/usr/bin/env bash
# run_script.sh SOURCE_DIR: scripts/run on a fresh build folder builds the editor and its help
# file Zendrile.chm beside it (where the Help menu looks), then starts the editor on the given
# files, relative names taken from the caller's directory. The project is configured and built
# for real, except the editor's own compile (the other tests build it): the editor that
# scripts/run starts is a stand-in that records its arguments.
set -euo pipefail
source_dir=$1
real_cmake=$(command -v cmake) || { echo "FAIL: cmake is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build="$work/build"
mkdir -p "$work/bin" "$work/caller"

cat >"$work/bin/cmake" <<WRAPPER
#!/usr/bin/env bash
# cmake, except that building the target zendrile leaves a stand-in editor instead.
[ "\$1" = --build ] || exec "$real_cmake" "\$@"
dir=\$2
shift 2
# Never anything but the test's own folder (a real build folder would get the stand-in).
[ "\$dir" = "$build" ] || { echo "FAIL: a build into \$dir, not into \\\$ZEN_BUILD_DIR"; exit 1; }
options=() targets=()
while [ \$# -gt 0 ]; do
  case "\$1" in
    --target) shift; while [ \$# -gt 0 ] && [ "\${1#-}" = "\$1" ]; do targets+=("\$1"); shift; done ;;
    *) options+=("\$1"); shift ;;
  esac
done
echo "built: \${targets[*]:-all}" >>"$work/built"
for target in "\${targets[@]:-all}"; do
  if [ "\$target" = zendrile ]; then
    printf '#!/bin/sh\nprintf "%%s\\\\n" "\$@" >"%s"\n' "$work/argv" >"\$dir/zendrile"
    chmod +x "\$dir/zendrile"
  else
    "$real_cmake" --build "\$dir" "\${options[@]}" --target "\$target"
  fi
done
WRAPPER
chmod +x "$work/bin/cmake"

(cd "$work/caller" && PATH="$work/bin:$PATH" ZEN_BUILD_DIR="$build" ZEN_JOBS=2 \
  "$source_dir/scripts/run" memo.txt /elsewhere/b.txt) >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; echo "FAIL: scripts/run failed"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ -x "$build/zendrile" ] || fail "scripts/run did not build the editor ($(cat "$work/built"))"
[ "$(head -c 4 "$build/Zendrile.chm" 2>/dev/null)" = ITSF ] ||
  fail "no help file Zendrile.chm beside the program ($(cat "$work/built"))"
expected=$(printf '%s\n' "$work/caller/memo.txt" /elsewhere/b.txt)
[ "$(cat "$work/argv" 2>/dev/null)" = "$expected" ] || fail "the editor was started with: $(cat "$work/argv" 2>/dev/null)"
[ "$failed" = 0 ] && echo "scripts/run builds the editor and Zendrile.chm beside it and starts the editor"
exit "$failed"
