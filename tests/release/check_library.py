"""Checks what libpath.dll offers its callers: exactly the documented exports, by undecorated
name, a size that an installer carries without a thought, and the version information that
installers compare before they replace a file. The size is the image's without a signature: a
signed release's DLL carries its certificate besides, as large as the vendor's certificate is.

    check_library.py DLL EXPORTS VERSION      EXPORTS: the names, separated by commas
"""

import sys

import pefile

from inspect_exe import SECURITY_DIRECTORY, image_size, size_failures, version_failures


def main(path, exports, version):
    pe = pefile.PE(path)
    found = sorted(symbol.name.decode() for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols
                   if symbol.name)
    failures = []
    if found != sorted(exports.split(",")):
        failures.append(f"exports {', '.join(found)}, not {exports}")
    signature = pe.OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY_DIRECTORY]
    size = image_size(pe, path)
    failures += size_failures(size)
    failures += version_failures(pe, "libpath.dll", version)
    signed = f", and a signature of {signature.Size} bytes" if signature.Size else ""
    print(f"{path}: exports {', '.join(found)}; {size} bytes{signed}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
