"""Keeps one compile command of each translation unit in a compilation database, for clang-tidy,
which lints a file once for each command that compiles it.
  unique_translation_units.py DATABASE PATTERN [CLANG_ARGUMENT...]
A file compiled by several targets has a command for each, and they often differ only in the output
and in definitions or include folders that do not change what the compiler reads (a test helper
linked into both NSIS plugin test programs, one of which defines LIBPATH_NSIS_UNICODE). Two commands
of a file are one translation unit when clang preprocesses them, with CLANG_ARGUMENTs (those that
clang_tidy.sh gives clang-tidy), to the same text and their other options are the same: clang-tidy
would find the same in both. Only the files that PATTERN, a regular expression, finds in their path
are looked at, as only those are linted. DATABASE is rewritten in place."""

import hashlib
import json
import re
import shlex
import subprocess
import sys

# Options whose effect preprocessing shows (their value attached or as the next argument), and the
# output and dependency files, which do not change what is compiled.
SHOWN_IN_TEXT = ("-D", "-U", "-I", "-isystem", "-include")
OUTPUT = ("-o", "-MF", "-MT", "-MQ")
NO_VALUE = ("-MD", "-MMD", "-c")


def split(command):
    """(options without the output's, those of them that preprocessing shows, the source)."""
    words = shlex.split(command)
    kept, shown = [], []
    i = 1
    while i < len(words):
        word = words[i]
        if word in OUTPUT:
            i += 2
            continue
        if word not in NO_VALUE:
            takes_value = word in SHOWN_IN_TEXT
            target = shown if word.startswith(SHOWN_IN_TEXT) else kept
            target.extend(words[i:i + 2] if takes_value else [word])
            i += 1 if takes_value else 0
        i += 1
    return kept, shown


def key(entry, clang_arguments):
    kept, shown = split(entry["command"])
    options = [word for word in kept if word != entry["file"]]
    text = subprocess.run(["clang++-14", *options, *shown, *clang_arguments, "-E", entry["file"]],
                          cwd=entry["directory"], check=True, capture_output=True).stdout
    return tuple(options), hashlib.sha256(text).hexdigest()


def main():
    database, pattern, clang_arguments = sys.argv[1], re.compile(sys.argv[2]), sys.argv[3:]
    with open(database, encoding="utf-8") as file:
        entries = json.load(file)
    count = {}
    for entry in entries:
        count[entry["file"]] = count.get(entry["file"], 0) + 1
    seen = set()
    unique = []
    for entry in entries:
        if count[entry["file"]] > 1 and pattern.search(entry["file"]):
            unit = (entry["file"], key(entry, clang_arguments))
            if unit in seen:
                continue
            seen.add(unit)
        unique.append(entry)
    with open(database, "w", encoding="utf-8") as file:
        json.dump(unique, file, indent=1)


if __name__ == "__main__":
    main()
