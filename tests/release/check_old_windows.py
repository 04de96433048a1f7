"""Checks that a shipped program starts on every Windows from 95 and NT 4.0 on, and on a 486:
what its linked image imports, which instructions its code holds, and what its header asks for.

    check_old_windows.py IMAGE MACHINE ALLOW_LIST [--library]      MACHINE is i386 or x86-64

Imports: only KERNEL32 and ADVAPI32, by name, each function in ALLOW_LIST (the functions that
Windows 95 and NT 4.0 both export, with where that is documented); no C or C++ run-time DLL. For
i386, also every executable section disassembled with objdump: no instruction that a 486 lacks.
And the header: subsystem and OS version 4.0, file alignment at least 512, sections at 4096.
A --library (libpath.dll) runs inside its caller: it may neither end the process nor show a
window, so it must not name ExitProcess or anything of USER32, but for one look-up: FindWindowA,
for IsIdeRunning, in the USER32 that it loads at the call (LoadLibraryA("user32.dll"), given back
with FreeLibrary). That is the one DLL it may load: it names no DLL but those it imports, USER32
and itself.
"""

import re
import subprocess
import sys

import pefile

from inspect_exe import dlls_named_in

# The two-byte opcodes (0F xx) that a 486 executes; every other one came later: cmov (0F 4x),
# cpuid (0F A2), rdtsc (0F 31), cmpxchg8b (0F C7), the multi-byte nop (0F 1F), ud2 (0F 0B),
# sysenter, rsm, fxsave and the fences (0F AE), and all of MMX and SSE.
I486_TWO_BYTE_OPCODES = (
    set(range(0x00, 0x04)) | {0x06, 0x08, 0x09} | set(range(0x20, 0x24)) | {0x24, 0x26}
    | set(range(0x80, 0xA0)) | {0xA0, 0xA1, 0xA3, 0xA4, 0xA5} | set(range(0xA8, 0xAA))
    | {0xAB, 0xAC, 0xAD, 0xAF} | set(range(0xB0, 0xB8)) | set(range(0xBA, 0xC2))
    | set(range(0xC8, 0xD0)))
PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67, 0xF0, 0xF2, 0xF3}
# Register names of MMX, SSE and AVX, whatever the opcode.
VECTOR_REGISTER = re.compile(r"%(mm|xmm|ymm|zmm)\d")


def flag_instruction(code):
    """Why an instruction, given as its bytes, needs more than a 486; None when it does not."""
    at = 0
    while at < len(code) and code[at] in PREFIXES:
        at += 1
    if at >= len(code):
        return None
    opcode = code[at]
    if opcode == 0x0F and at + 1 < len(code):
        second = code[at + 1]
        if second not in I486_TWO_BYTE_OPCODES:
            return f"two-byte opcode 0F {second:02X}"
    # fcmov (DA/DB C0-DF) and fcomi, fucomi and their popping forms (DB/DF E8-F7): Pentium Pro.
    if opcode in (0xDA, 0xDB) and at + 1 < len(code) and 0xC0 <= code[at + 1] <= 0xDF:
        return "fcmov"
    if opcode in (0xDB, 0xDF) and at + 1 < len(code) and 0xE8 <= code[at + 1] <= 0xF7:
        return "fcomi"
    # VEX-encoded instructions (C4/C5 with a register-form ModRM byte in 32-bit code).
    if opcode in (0xC4, 0xC5) and at + 1 < len(code) and code[at + 1] >= 0xC0:
        return "VEX prefix"
    return None


def instructions(path):
    """(address, bytes, text) of every instruction in the executable sections, by objdump."""
    listing = subprocess.run(["objdump", "-d", "--insn-width=16", path], check=True,
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        match = re.match(r"^\s*([0-9a-f]+):\t((?:[0-9a-f]{2} )+)\s*\t?(.*)$", line)
        if match:
            yield match.group(1), bytes.fromhex(match.group(2)), match.group(3)


def check_instructions(path):
    failures = []
    count = 0
    for address, code, text in instructions(path):
        count += 1
        reason = flag_instruction(code)
        if reason is None and VECTOR_REGISTER.search(text):
            reason = "MMX or SSE register"
        if reason:
            failures.append(f"{address}: {code.hex(' ')}  {text}  ({reason})")
    if count == 0:
        failures.append("objdump found no instruction to check")
    return count, failures


def read_allow_list(path):
    allowed = {}
    with open(path, encoding="utf-8") as allow_list:
        for line in allow_list:
            if line.strip() and not line.startswith("#"):
                dll, function, how, _ = line.rstrip("\n").split("\t")
                allowed[(dll, function)] = how
    return allowed


# What a library must never reach, imported or looked up.
LIBRARY_FORBIDDEN = {("KERNEL32.DLL", "ExitProcess")}
# The one DLL that a library loads, at the call, beside those it imports.
LIBRARY_LOADS = "USER32.DLL"
# How the list marks the functions that a library alone looks up in the USER32 it loads; their
# module's name is the one mention of USER32 a library may hold.
LIBRARY_LOOKUP = "looked up by the library in the loaded USER32"
# Wide functions that Windows 95 only stubs: the library looks them up once it knows it runs on NT.
NT_LOOKUP = "looked up by the library on Windows NT only"
USER32_MODULE_NAME = re.compile(rb"(?i)user32\.dll\0")


def check_imports(pe, allowed, library=False):
    failures = []
    imported = []
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        dll = entry.dll.decode().upper()
        for symbol in entry.imports:
            if symbol.name is None:
                failures.append(f"{dll} ordinal {symbol.ordinal} is imported by number")
                continue
            name = symbol.name.decode()
            imported.append(f"{dll}!{name}")
            if allowed.get((dll, name)) != "imported":
                failures.append(f"{dll}!{name} is not on the list of Windows 95 and NT 4.0 "
                                "functions")
    if getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", []):
        failures.append("the program has delay imports")
    # What it looks up by name at run time (GetProcAddress) must be on the list too.
    image = bytes(pe.__data__)
    for (dll, name), how in allowed.items():
        named = name.encode() + b"\0" in image
        if library and named and ((dll == "USER32.DLL" and how != LIBRARY_LOOKUP)
                                  or (dll, name) in LIBRARY_FORBIDDEN):
            failures.append(f"the library names {dll}!{name}")
        elif not library and how not in ("imported", LIBRARY_LOOKUP, NT_LOOKUP) and not named:
            failures.append(f"{dll}!{name} is listed as {how}, but the program does not name it")
    if library:
        export = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
        itself = {export.name.decode().upper()} if export and export.name else set()
        imported_dlls = {entry.split("!")[0] for entry in imported}
        for dll in sorted(dlls_named_in(image) - imported_dlls - itself - {LIBRARY_LOADS}):
            failures.append(f"the library names {dll}, a DLL it may load")
        if re.search(rb"(?i)user32", USER32_MODULE_NAME.sub(b"", image)):
            failures.append("the library names USER32 other than as the module of its look-up")
        # An ANSI function named but not imported is looked up at run time: only those listed so.
        names = {entry.split("!")[1] for entry in imported} | {
            name for (_, name), how in allowed.items() if how == LIBRARY_LOOKUP}
        for name in set(re.findall(rb"\0([A-Z][a-z]+[A-Za-z]*[a-z]A)\0", image)) - {
                name.encode() for name in names}:
            failures.append(f"the library looks up {name.decode()}, which is not listed as "
                            f"{LIBRARY_LOOKUP}")
    # The library's own wide functions are named in its exports.
    exported = {symbol.name for symbol in getattr(getattr(pe, "DIRECTORY_ENTRY_EXPORT", None),
                                                  "symbols", []) if symbol.name}
    looked_up_on_nt = {name.encode() for (_, name), how in allowed.items()
                       if library and how == NT_LOOKUP}
    for name in set(re.findall(rb"\0([A-Z][a-z]+[A-Za-z]*[a-z]W)\0", image)) - looked_up_on_nt - exported:
        failures.append(f"names the wide-character function {name.decode()}, which Windows 95 "
                        "only stubs")
    return imported, failures


def check_header(pe):
    header = pe.OPTIONAL_HEADER
    fields = {
        "subsystem version": (header.MajorSubsystemVersion, header.MinorSubsystemVersion),
        "OS version": (header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion),
    }
    failures = [f"{name} is {major}.{minor}, not 4.0"
                for name, (major, minor) in fields.items() if (major, minor) != (4, 0)]
    if header.FileAlignment < 512:
        failures.append(f"file alignment is {header.FileAlignment}, less than 512")
    if header.SectionAlignment != 4096:
        failures.append(f"section alignment is {header.SectionAlignment}, not 4096")
    return failures


def main(path, machine, allow_list, *options):
    pe = pefile.PE(path)
    imported, failures = check_imports(pe, read_allow_list(allow_list), "--library" in options)
    print(f"{path}: imports {', '.join(imported)}")
    if machine == "i386":
        failures += check_header(pe)
        count, instruction_failures = check_instructions(path)
        failures += instruction_failures
        print(f"{path}: {count} instructions checked for the 486, header "
              f"{pe.OPTIONAL_HEADER.MajorSubsystemVersion}.{pe.OPTIONAL_HEADER.MinorSubsystemVersion}, "
              f"alignment {pe.OPTIONAL_HEADER.FileAlignment}/{pe.OPTIONAL_HEADER.SectionAlignment}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
