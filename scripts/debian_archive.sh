#!/usr/bin/env bash
# Prints the first Debian archive whose bookworm suite this machine's apt sources name, from
# one-line (sources.list) or deb822 (*.sources) files; nothing when none does. The project never
# names an archive itself: it takes the one the machine already uses.
set -euo pipefail
files=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f "$file" ]] && files+=("$file")
done
((${#files[@]})) || exit 0
awk '
  # one-line format: deb [options] URI SUITE COMPONENTS...
  $1 == "deb" {
    i = 2
    if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
    if ($(i + 1) == "bookworm") { print $i; exit }
  }
  # deb822 format: stanzas separated by blank lines
  /^[ \t]*$/ { uris = ""; suites = "" }
  tolower($1) == "uris:" { uris = $2 }
  tolower($1) == "suites:" { suites = " " $0 " " }
  uris != "" && suites ~ / bookworm / { print uris; exit }
' "${files[@]}"
