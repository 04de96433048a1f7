#!/usr/bin/env bash
# Fetches the Inno Setup compilers that the tests build the example installer with into
# build/innosetup, once: the npm registry's package innosetup-compiler at the versions that
# tests/e2e/innosetup/package-lock.json pins, which npm checks against the integrity recorded
# there. A test tool, never shipped. Fetched again only when the pinned list changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pins=$root/tests/e2e/innosetup
tools=$root/build/innosetup
if cmp -s "$pins/package-lock.json" "$tools/package-lock.json" &&
  [[ -f $tools/node_modules/.package-lock.json ]]; then
  exit 0
fi
command -v npm >/dev/null || { echo "fetch_innosetup.sh: npm is missing; scripts/setup.sh test installs it" >&2; exit 1; }
echo "Fetching the Inno Setup compilers for the tests into $tools" >&2
mkdir -p "$tools"
cp "$pins/package.json" "$pins/package-lock.json" "$tools/"
# npm ci installs exactly what the lock file lists, or fails on a mismatch.
(cd "$tools" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
  { echo "fetch_innosetup.sh: npm could not fetch innosetup-compiler" >&2; exit 1; }
