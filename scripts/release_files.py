#!/usr/bin/env python3
"""The files of the release zip, in the zip's order: each one's name in the zip and the file of the
win32 build that it is. scripts/pack_release.py packs them, the build makes the examples' texts
from EXAMPLES (cmake/release.cmake), and tests/release/ checks the zip and the build against them.

    release_files.py examples      the examples' names, for CMake: separated by semicolons"""

import sys

# The DLLs stand in NSIS's plugin folders, as an installer script's !addplugindir takes them.
IMAGES = (
    ("libpath.exe", "libpath.exe"),
    ("libpath-remove.exe", "libpath-remove.exe"),
    ("Plugins/x86-ansi/libpath.dll", "nsis/x86-ansi/libpath.dll"),
    ("Plugins/x86-unicode/libpath.dll", "nsis/x86-unicode/libpath.dll"),
    ("Plugins/amd64-unicode/libpath.dll", "amd64/nsis/amd64-unicode/libpath.dll"),
)
# Every file of examples/, in examples/ beside the plugin folders, so that each builds where it
# stands.
EXAMPLES = ("install.bat", "uninstall.bat", "install95.bat", "uninstall95.bat", "vendor-setup.nsi",
            "every-version.nsi", "system-call.nsi", "vendor-setup.iss", "admin-setup.iss",
            "every-version.iss", "install_library.c", "install_library.dpr")
# The texts, as the build makes them in release/.
TEXTS = (
    *((name, f"release/{name}") for name in ("libpath.h", "libpath.def", "libpath.iss",
                                             "libpath.nsh", "README.TXT", "VERSIONS.TXT",
                                             "EXAMPLES.TXT", "LICENSE.TXT")),
    *((f"examples/{name}", f"release/examples/{name}") for name in EXAMPLES),
)
RELEASE_FILES = (*IMAGES, *TEXTS)


if __name__ == "__main__":
    if sys.argv[1:] != ["examples"]:
        sys.exit(f"usage: {sys.argv[0]} examples")
    print(";".join(EXAMPLES))
