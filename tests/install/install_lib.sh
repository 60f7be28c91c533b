# Shared steps of the install tests. Source it with the build directory in $build.

# expected_files: the files every install holds, one a line, relative to the prefix; the help
# file too when the build has made it.
expected_files() {
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/installed-files.txt"
  [ -f "$build/Zendrile.chm" ] && echo share/zendrile/Zendrile.chm
  return 0
}

# png_size FILE: "WIDTHxHEIGHT" from a PNG's header, or nothing when it is not a PNG.
png_size() {
  local bytes
  bytes=$(head -c 24 "$1" | od -An -tx1 | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] && [ "${bytes:24:8}" = 49484452 ] || return 0
  echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}

fail() { echo "FAIL: $*"; failed=1; }
failed=0
