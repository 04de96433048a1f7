"""Inspects a built program (libpath.exe, libpath-remove.exe) with pefile: machine, subsystem, size, imports, manifest, version.

    inspect_exe.py EXE MACHINE VERSION      MACHINE is i386 or x86-64

It must start on a bare Windows (only Windows' own DLLs), always run as the user who started it,
say which version it is, and hold at most 16 KiB.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

import pefile

ALLOWED_DLLS = {"ADVAPI32.DLL", "KERNEL32.DLL", "USER32.DLL"}
# Loaded by the program itself when it needs them, never at start-up.
RUN_TIME_ONLY = {"USER32.DLL"}
MACHINES = {"i386": 0x14C, "x86-64": 0x8664}
RT_MANIFEST = 24
# Every shipped image holds at most this many bytes, a signature added after it aside.
LARGEST = 16 * 1024
SECURITY_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
}


def dlls_named_in(image):
    """DLL names in the image, in ANSI or UTF-16: besides its imports, the DLLs that the program
    or its run-time may load by name."""
    names = re.findall(rb"[A-Za-z0-9_.-]+\.[dD][lL][lL](?=\0)", image)
    names += [n.replace(b"\0", b"") for n in
              re.findall(rb"(?:[A-Za-z0-9_.-]\0)+\.\0[dD]\0[lL]\0[lL]\0(?=\0\0)", image)]
    return {n.decode().upper() for n in names}


def manifest_of(pe):
    for resource_type in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if resource_type.id == RT_MANIFEST:
            (entry,) = resource_type.directory.entries
            (language,) = entry.directory.entries
            data = language.data.struct
            return entry.id, pe.get_data(data.OffsetToData, data.Size)
    raise AssertionError("no manifest resource")


def version_strings(pe):
    strings = {}
    for file_info in pe.FileInfo[0]:
        for table in getattr(file_info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def image_size(pe, path):
    """The image's bytes: up to its signature, which stands after its last section, if it has one."""
    return pe.OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY_DIRECTORY].VirtualAddress or \
        os.path.getsize(path)


def size_failures(size):
    """What is wrong with an image of `size` bytes."""
    return [f"{size} bytes, more than {LARGEST}"] if size > LARGEST else []


def version_failures(pe, file_name, version):
    """What is wrong with the image's version information, for the image `file_name`."""
    failures = []
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return ["no version information"]
    strings = version_strings(pe)
    expected = {"FileVersion": version, "ProductVersion": version, "ProductName": "libpath",
                "OriginalFilename": file_name, "InternalName": os.path.splitext(file_name)[0]}
    failures += [f"{name} is {strings.get(name)!r}, not {value!r}"
                 for name, value in expected.items() if strings.get(name) != value]
    failures += [f"{name} is empty" for name in ("FileDescription", "CompanyName", "LegalCopyright")
                 if not strings.get(name)]
    fixed = pe.VS_FIXEDFILEINFO[0]
    parts = [int(p) for p in re.findall(r"\d+", version)] + [0]
    if (fixed.FileVersionMS, fixed.FileVersionLS) != (parts[0] << 16 | parts[1],
                                                       parts[2] << 16 | parts[3]):
        failures.append("fixed file version differs")
    return failures


def main(path, machine, version):
    pe = pefile.PE(path)
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    check(pe.FILE_HEADER.Machine == MACHINES[machine], f"machine is {pe.FILE_HEADER.Machine:#x}")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          f"subsystem is {pe.OPTIONAL_HEADER.Subsystem}")
    check(pe.FILE_HEADER.TimeDateStamp == 0, "a link time is stamped into the header")
    failures += size_failures(image_size(pe, path))

    imports = {entry.dll.decode().upper() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    delay_imports = {entry.dll.decode().upper()
                     for entry in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])}
    loaded = dlls_named_in(pe.__data__)
    may_load = imports | delay_imports | loaded
    check(may_load <= ALLOWED_DLLS, f"may load DLLs a bare Windows lacks: {may_load - ALLOWED_DLLS}")
    # Loading user32 costs most of a run: it is for the error box alone.
    check(RUN_TIME_ONLY.isdisjoint(imports), f"imports {RUN_TIME_ONLY & imports} at start-up")

    resource_id, manifest = manifest_of(pe)
    check(resource_id == 1, f"manifest has resource id {resource_id}, not 1")
    root = ElementTree.fromstring(manifest)
    levels = [e.get("level") for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"requested execution levels: {levels}")
    supported = {e.get("Id").lower() for e in root.iter() if e.tag.endswith("supportedOS")}
    check(supported == SUPPORTED_OS, f"supported systems: {supported}")

    failures += version_failures(pe, os.path.basename(path), version)
    strings = version_strings(pe)
    # The manifest names the program as its version information does.
    (identity,) = [e for e in root.iter() if e.tag.endswith("assemblyIdentity")]
    wanted = {"type": "win32", "name": strings.get("InternalName"), "version": version + ".0"}
    check({k: identity.get(k) for k in wanted} == wanted, f"assemblyIdentity {identity.attrib}")
    descriptions = [e.text for e in root.iter() if e.tag.endswith("description")]
    check(descriptions == [strings.get("FileDescription")], f"manifest description {descriptions}")

    print(f"{path}: {machine}, GUI, imports {sorted(imports)}, delay imports "
          f"{sorted(delay_imports)}, loads by name {sorted(loaded)}, asInvoker, "
          f"{len(supported)} systems, version {strings.get('FileVersion')}, "
          f"{len(pe.__data__)} bytes")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
