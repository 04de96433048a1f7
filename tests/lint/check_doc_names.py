#!/usr/bin/env python3
"""Checks that a document of the repository names only what exists, so that its map cannot go
stale unseen:

- A path in a code span (a word with a "/", or ending in a source file's extension) is a file or
  folder of the tree, or the end of one (`libpath.h`, `helpers/steps.h`); a glob (`*_image.cpp`)
  matches one. The build's folder (`build/...`), what the build makes there and the release zip's
  entries, as scripts/release_files.py lists them, are not in the tree and pass as such.
- A relative link leads to a file or folder of the tree, from docs/, where the document stands;
  a link to `#a-heading` leads to a heading of the document.
- A code span that names a C++ type or function (CamelCase, as `SystemAccess`,
  `Encoding::UnitBytes` or `LoadLibraryA("user32.dll")`) or constant (`kLibpathProgram`) names
  one that the code of src/ or tests/ declares: a class, struct, enum or alias of that name, a
  function (the name followed by "("), or a constant (followed by "{", "=" or "["), comments
  and strings aside; or a Python class of the tests, a Win32 function of
  tests/release/windows95_functions.tsv, or a word of the build's CMake files.
- A table row that begins with a room of src/ (`src/core/`), or its mirror in tests/, is a map
  of that folder: each lower-case name in it (`path_list`) is a file there, by its name without
  extensions, and every file there is named in it (the tests' files but their `*_test.cpp`).
  Each room of src/ has its row, and so has each folder of tests/ that mirrors one and holds
  more than tests.

    check_doc_names.py DOCUMENT SOURCE_DIR      DOCUMENT as one of SOURCE_DIR/docs/
"""
import fnmatch
import os
import pathlib
import re
import sys

# Files whose paths a document names by their extension alone, without a folder.
SOURCE_EXTENSIONS = (".h", ".cpp", ".c", ".py", ".sh", ".cmake", ".md", ".in", ".json", ".tsv",
                     ".txt", ".nsi", ".iss", ".bat", ".dpr", ".rc", ".manifest")
FENCE = re.compile(r"^```.*?^```", re.M | re.S)
CODE_SPAN = re.compile(r"`([^`]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#+ (.*)$", re.M)
PATH_WORD = re.compile(r"[\w.*/+-]+")
CPP_NAME = re.compile(r"(?:[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+|k[A-Z]\w*)")
QUALIFIED = re.compile(rf"{CPP_NAME.pattern}(?:::\w+)*(?:\(.*\))?")
FILE_STEM = re.compile(r"[a-z][a-z0-9_]*")
# Comments and literals of C and C++, so that a name only mentioned in them is not taken as code.
CPP_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'', re.S)
TYPE_DECLARATION = re.compile(
    r"\b(?:class|struct|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)|\busing\s+(\w+)\s*=")
USED_AS = re.compile(r"\b(\w+)\s*([({=\[])")


def tree_files(source):
    """Every file of the tree, as a path relative to it, but for Git's and the build's."""
    files = set()
    for folder, folders, names in os.walk(source):
        relative = pathlib.Path(folder).relative_to(source).as_posix()
        folders[:] = [f for f in folders if f != ".git" and not (relative == "." and f == "build")]
        for name in names:
            files.add(name if relative == "." else f"{relative}/{name}")
    return files


def release_paths(source):
    """The paths of the release zip's entries, and of the build's files that it packs, with their
    folders: they stand in the zip or in the build folder, never in the tree."""
    sys.path.insert(0, str(source / "scripts"))
    from release_files import RELEASE_FILES  # pylint: disable=import-outside-toplevel
    paths = set()
    for path in (p for pair in RELEASE_FILES for p in pair):
        parts = path.split("/")
        paths.update("/".join(parts[:n]) + "/" for n in range(1, len(parts)))
        paths.add(path)
    return paths


def names_in_code(source, files):
    """The names of types, functions and constants that the code of src/ and tests/ declares or
    uses, the Win32 functions that Windows 95 has, and the words of the build's CMake files."""
    names = set()
    for file in files:
        path = source / file
        if file.startswith(("src/", "tests/")) and path.suffix in (".h", ".cpp", ".c"):
            code = CPP_NOISE.sub(" ", path.read_text(encoding="utf-8"))
            names.update(m.group(1) or m.group(2) for m in TYPE_DECLARATION.finditer(code))
            names.update(m.group(1) for m in USED_AS.finditer(code))
        elif file.startswith("tests/") and path.suffix == ".py":
            names.update(re.findall(r"^class (\w+)", path.read_text(encoding="utf-8"), re.M))
        elif path.name in ("CMakeLists.txt", "CMakePresets.json") or path.suffix == ".cmake":
            names.update(re.findall(r"\w+", path.read_text(encoding="utf-8")))
    with open(source / "tests/release/windows95_functions.tsv", encoding="utf-8") as table:
        names.update(line.split("\t")[1] for line in table
                     if not line.startswith("#") and "\t" in line)
    return names


def heading_anchor(heading):
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def is_path(word):
    return "/" in word or word.endswith(SOURCE_EXTENSIONS)


def path_exists(word, files, outside):
    """True for a file or folder of the tree, or the end of one's path, or a glob matching one;
    or for what stands in the build folder or the zip."""
    if word.startswith("build/") or word in outside or word.rstrip("/") + "/" in outside:
        return True
    folders = {f"{file.rsplit('/', 1)[0]}/" for file in files if "/" in file}
    # Every folder's parents too.
    folders |= {"/".join(folder.split("/")[:n]) + "/"
                for folder in folders for n in range(1, folder.count("/"))}
    candidates = folders if word.endswith("/") else files
    for candidate in candidates:
        if "*" in word:
            if fnmatch.fnmatchcase(candidate if "/" in word else candidate.rsplit("/", 1)[-1],
                                   word):
                return True
        elif candidate == word or candidate.endswith("/" + word):
            return True
    return False


def span_words(text):
    """(line, span) of every code span outside fenced blocks, blanks and line ends as one blank."""
    unfenced = FENCE.sub(lambda block: "\n" * block.group(0).count("\n"), text)
    for match in CODE_SPAN.finditer(unfenced):
        yield unfenced.count("\n", 0, match.start()) + 1, " ".join(match.group(1).split())


def check_paths_and_names(text, files, outside, names):
    """The paths and the names of the code in code spans."""
    faults = []
    for line, span in span_words(text):
        for word in span.split(" "):
            word = word.removeprefix("./")
            if (PATH_WORD.fullmatch(word) and is_path(word) and not word.startswith("/")
                    and not path_exists(word, files, outside)):
                faults.append(f"line {line}: `{word}` is no file or folder of the tree")
        if QUALIFIED.fullmatch(span):
            for name in span.split("(")[0].split("::"):
                if name not in names:
                    faults.append(f"line {line}: `{name}` is declared nowhere in src/ or tests/")
    return faults


def check_links(text, files):
    """Links to a heading of the document, or relative to its folder (docs/) into the tree."""
    anchors = {heading_anchor(heading) for heading in HEADING.findall(FENCE.sub("", text))}
    faults = []
    for line, target in links(text):
        if target.startswith("#"):
            if target[1:] not in anchors:
                faults.append(f"line {line}: no heading of the document is {target}")
        elif "://" not in target:
            path = os.path.normpath(pathlib.PurePosixPath("docs") / target.split("#")[0])
            if path not in files and not any(file.startswith(path + "/") for file in files):
                faults.append(f"line {line}: the link to {target} leads to no file or folder of "
                              "the tree")
    return faults


def links(text):
    """(line, target) of every link outside fenced blocks."""
    unfenced = FENCE.sub(lambda block: "\n" * block.group(0).count("\n"), text)
    for match in LINK.finditer(unfenced):
        yield unfenced.count("\n", 0, match.start()) + 1, match.group(1)


def check_map(text, files):
    """The rows of the rooms of src/ and of their mirrors in tests/: each names the files of its
    folder, all of them, and nothing else in lower case."""
    faults = []
    rooms = sorted({file.split("/")[1] for file in files
                    if file.startswith("src/") and file.count("/") == 2})
    rows = {}
    for line_number, line in enumerate(text.splitlines(), 1):
        cells = line.split("|")
        first = CODE_SPAN.fullmatch(cells[1].strip()) if line.startswith("|") else None
        if first and re.fullmatch(r"(src|tests)/[\w-]+/", first.group(1)):
            rows[first.group(1)] = (line_number, "|".join(cells[2:]))
    for room in rooms:
        for folder in (f"src/{room}/", f"tests/{room}/"):
            in_folder = sorted(file.removeprefix(folder) for file in files
                               if file.startswith(folder) and "/" not in file.removeprefix(folder)
                               and not (folder.startswith("tests/")
                                        and file.endswith("_test.cpp")))
            if folder not in rows:
                if in_folder:
                    faults.append(f"no row of the map for `{folder}`, which holds "
                                  f"{', '.join(in_folder)}")
                continue
            line, row = rows[folder]
            spans = {word for span in CODE_SPAN.findall(row) for word in span.split()}
            spans |= {target.rsplit("/", 1)[-1] for _, target in links(row)}
            for file in in_folder:
                stem = file.split(".")[0]
                # A Win32 half is named with the interface it implements.
                if not spans & {file, stem, file.rsplit(".", 1)[0], stem.removesuffix("_windows")}:
                    faults.append(f"line {line}: the row of `{folder}` does not name {file}")
            stems = {file.split(".")[0] for file in in_folder}
            for span in sorted(spans):
                if FILE_STEM.fullmatch(span) and span not in stems:
                    faults.append(f"line {line}: `{span}` is no file of {folder}")
    return faults


def check(document, source):
    text = pathlib.Path(document).read_text(encoding="utf-8")
    files = tree_files(source)
    return (check_paths_and_names(text, files, release_paths(source),
                                  names_in_code(source, files))
            + check_links(text, files) + check_map(text, files))


def main(document, source):
    faults = check(document, pathlib.Path(source))
    for fault in faults:
        print(f"{document}: {fault}")
    if faults:
        return 1
    print(f"{document}: every path, link and name of the code that it names exists, and its map "
          "of src/ names every file")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
