"""Checks that libpath.h declares exactly the functions that cmake/exports.cmake lists, and that
libpath.def is made from, each with as many bytes of arguments as its stdcall name there carries:
a function that the header declares and the import library lacks, or one whose arguments differ,
fails here rather than at a vendor's link.

    check_header.py HEADER FUNCTION@BYTES...
"""

import re
import sys

COMMENT = re.compile(r"/\*.*?\*/", re.S)
PREPROCESSOR = re.compile(r"^\s*#.*$", re.M)
LINKAGE = re.compile(r'extern\s+"C"\s*\{|\}')
DECLARATION = re.compile(r"LIBPATH_API int __stdcall (\w+)\((.*)\)")
# A 32-bit stdcall caller pushes four bytes for a pointer or an int.
FOUR_BYTES = re.compile(r"(const )?\w+\*+ ?\w*|(unsigned )?int \w+")


def declared(header):
    """NAME@BYTES of each function the header declares, and what it holds that it cannot read."""
    code = LINKAGE.sub(" ", PREPROCESSOR.sub("", COMMENT.sub(" ", header)))
    functions, unread = [], []
    for statement in code.split(";"):
        statement = " ".join(statement.replace("*", "* ").split()).replace(" *", "*")
        if not statement:
            continue
        declaration = DECLARATION.fullmatch(statement)
        parameters = declaration and [p.strip() for p in declaration.group(2).split(",")]
        if parameters == ["void"]:
            parameters = []
        if not declaration or not all(FOUR_BYTES.fullmatch(p) for p in parameters):
            unread.append(statement)
            continue
        functions.append(f"{declaration.group(1)}@{4 * len(parameters)}")
    return functions, unread


def main(path, *listed):
    with open(path, encoding="ascii") as header:
        functions, unread = declared(header.read())
    print(f"{path} declares {', '.join(functions)}")
    failures = [f"not a declaration of a stdcall function of ints and pointers: {statement}"
                for statement in unread]
    if sorted(functions) != sorted(listed):
        failures.append(f"the list of exports names {', '.join(listed)}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
