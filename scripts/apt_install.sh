#!/usr/bin/env bash
# Installs Debian packages quietly, without their recommendations, after refreshing the package
# lists; as root, or through sudo.
#   scripts/apt_install.sh [APT-GET OPTION ...] PACKAGE ...
set -euo pipefail
sudo=()
((EUID == 0)) || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@" \
  >/dev/null
