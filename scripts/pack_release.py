#!/usr/bin/env python3
"""Packs the release zip from a built win32 folder, without building anything.

    pack_release.py check OUTPUT-DIR          may the release be written there? (exit code 1 if not)
    pack_release.py pack BUILD-DIR OUTPUT-DIR  writes libpath-VERSION-win32.zip and SHA256SUMS

With LIBPATH_SIGN_CERT and LIBPATH_SIGN_KEY set, the zip holds signed copies of the programs and
libraries (scripts/release_signing.py); both modes refuse half a setting or a file they cannot read.

A release folder is written only where it is new, empty, or holds nothing but what an earlier
packing wrote there, as its list .libpath-package says. Packing writes the zip of this version,
SHA256SUMS and that list, each through a new file that then takes the old one's name, and never
deletes: an earlier version's zip stays, and stays listed. The list names plain files of the folder;
one that names anything else is refused. The zip
is the same bytes for the same build: fixed order, fixed attributes, every file dated at the
commit's time (or SOURCE_DATE_EPOCH, where set). Its entries are what the unzippers of the 1990s
read: deflated, no zip64, no extra fields, MS-DOS attributes."""

import hashlib
import io
import os
import subprocess
import sys
import tempfile
import time
import zipfile

from release_files import IMAGES, RELEASE_FILES
from release_signing import SigningRefusal, signer_from

MANIFEST = ".libpath-package"
MSDOS = 0
ARCHIVE_ATTRIBUTE = 0x20


class Refusal(Exception):
    pass


def written_before(folder):
    """The names an earlier packing wrote in `folder`; refuses a folder holding anything else."""
    if not os.path.exists(folder):
        return []
    if not os.path.isdir(folder):
        raise Refusal(f"{folder} exists and is not a folder")
    present = sorted(os.listdir(folder))
    if not present:
        return []
    manifest = os.path.join(folder, MANIFEST)
    ours = []
    if os.path.isfile(manifest):
        with open(manifest, encoding="utf-8") as listing:
            ours = [name for name in listing.read().splitlines() if name]
    strange = [name for name in ours if not is_plain_name(name)]
    if strange:
        raise Refusal(f"{manifest} names {strange[0]!r}, which is not a plain file name; nothing "
                      "was changed")
    foreign = [name for name in present if name != MANIFEST and name not in ours]
    if foreign:
        raise Refusal(f"{folder} holds files that packing did not write ({', '.join(foreign[:3])}"
                      f"{', ...' if len(foreign) > 3 else ''}); nothing was changed. Give a new "
                      "or empty folder")
    return ours


def is_plain_name(name):
    """A file's own name, which can only mean a file in the folder itself."""
    return (name not in (".", "..") and not any(c in name for c in "/\\:\0")
            and name == name.strip())


def cache_entry(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            key, _, value = line.rstrip("\n").partition("=")
            if key.split(":")[0] == name:
                return value
    raise Refusal(f"{build} is not a configured build folder (no {name} in CMakeCache.txt)")


def release_epoch(source):
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], check=True,
                              capture_output=True, text=True).stdout)


def release_zip(build, epoch, signed):
    """The zip of the build's files, with the bytes of `signed` (name in the zip: bytes) in place
    of the build's images."""
    # DOS dates start in 1980; a commit cannot be older.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        for name, built in RELEASE_FILES:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = MSDOS
            info.external_attr = ARCHIVE_ATTRIBUTE
            info.compress_type = zipfile.ZIP_DEFLATED
            content = signed.get(name)
            if content is None:
                with open(os.path.join(build, built), "rb") as source:
                    content = source.read()
            archive.writestr(info, content, compresslevel=9)
    return data.getvalue()


def pack(build, folder):
    signer = signer_from(os.environ)
    old = written_before(folder)
    version = cache_entry(build, "CMAKE_PROJECT_VERSION")
    epoch = release_epoch(cache_entry(build, "CMAKE_HOME_DIRECTORY"))
    signed = {}
    if signer:
        images = {name: os.path.join(build, built) for name, built in IMAGES}
        with tempfile.TemporaryDirectory(prefix="libpath-signing-") as scratch:
            signed = signer.sign(images, epoch, scratch)
    data = release_zip(build, epoch, signed)
    name = f"libpath-{version}-win32.zip"
    sums = f"{hashlib.sha256(data).hexdigest()}  {name}\n".encode()
    os.makedirs(folder, exist_ok=True)
    kept = [old_name for old_name in old if os.path.lexists(os.path.join(folder, old_name))]
    listed = sorted({*kept, name, "SHA256SUMS"})
    # The list first, so that a packing cut short leaves nothing it could not replace later.
    replace(folder, MANIFEST, "".join(f"{entry}\n" for entry in listed).encode())
    replace(folder, name, data)
    replace(folder, "SHA256SUMS", sums)
    print(sums.decode(), end="")


def replace(folder, name, content):
    """Writes `name` in `folder` anew: a link or file of that name is replaced, never written
    through."""
    temporary = os.path.join(folder, f".{name}.new")
    with open(temporary, "xb") as out:
        try:
            out.write(content)
        except OSError:
            os.remove(temporary)
            raise
    os.replace(temporary, os.path.join(folder, name))


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "check":
            signer_from(os.environ)
            written_before(argv[2])
        elif len(argv) == 4 and argv[1] == "pack":
            pack(argv[2], argv[3])
        else:
            sys.exit(f"usage: {argv[0]} check OUTPUT-DIR | pack BUILD-DIR OUTPUT-DIR")
    except (Refusal, SigningRefusal) as refusal:
        print(f"package: {refusal}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv)
