#!/usr/bin/env bash
# toolkit_door.sh SOURCE_DIR: the Qt toolkit includes of the framework only the port
# (framework/toolkit), base and resource; every other framework header it names is listed.
set -euo pipefail
cd "$1/src/toolkit/qt"
found=$(grep -Hn '#include "framework/' -- *.h *.cpp | grep -Ev '"framework/(toolkit|base|resource)/' || true)
if [ -n "$found" ]; then
  echo "FAIL: the Qt toolkit includes framework headers past the port:"
  echo "$found"
  exit 1
fi
# The check reads real files: the port's own headers are among what is included.
grep -q '#include "framework/toolkit/EditSurface.h"' -- *.h *.cpp || { echo "FAIL: no include of the port found"; exit 1; }
echo "the Qt toolkit includes the port, base and resource only"
