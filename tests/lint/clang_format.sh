#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it, and shows where.
set -euo pipefail
cd "$(dirname "$0")/../.."
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run -Werror
