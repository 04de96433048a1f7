#!/usr/bin/env python3
"""Packs the release from a built win32 folder signed with a throwaway certificate, as
scripts/package.sh does with LIBPATH_SIGN_CERT and LIBPATH_SIGN_KEY set: every program and library
in the zip carries an Authenticode signature (SHA-256) that osslsigncode verifies against the
throwaway authority that issued the certificate and no other, and still passes the release's
checks; the certificate file holds the authority's certificate too, as a vendor's does, so that
the signatures are as large as real ones (more than the 64-bit DLL's room under 16 KiB). The
build's own images stay unsigned, the same build signs alike twice, and a packing without the two
settings gives the unsigned zip byte for byte. Half a setting, or a file that is no certificate or
key, is refused before anything is built or written.

    check_signed_release.py WIN32-BUILD-DIR VERSION MACHINE:EXPORTS:FILE...
        each image of the build as the build's own checks take it: its machine, and a library's
        exports (separated by commas; none for a program)"""

import hashlib
import os
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import pefile

if __name__ == "__main__":
    BUILD, VERSION, *IMAGE_CHECKS = sys.argv[1:]
    del sys.argv[1:]
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
# pylint: disable-next=wrong-import-position
from release_files import IMAGES  # noqa: E402

PACK = os.path.join(SOURCE, "scripts", "pack_release.py")
ALLOW_LIST = os.path.join(HERE, "windows95_functions.tsv")
CERT, KEY = "LIBPATH_SIGN_CERT", "LIBPATH_SIGN_KEY"
SECURITY_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]
UNSET = {name: value for name, value in os.environ.items() if not name.startswith("LIBPATH_SIGN_")}
# package.sh runs the python3 it finds first: this one, rather than a slower wrapper's.
UNSET["PATH"] = os.pathsep.join((os.path.dirname(sys.executable), os.environ["PATH"]))


def run(command, **settings):
    return subprocess.run(command, env={**UNSET, **settings}, capture_output=True, text=True,
                          check=False)


def pack(folder, **settings):
    """Packs into `folder`; the zip's bytes and SHA256SUMS's text."""
    result = run([sys.executable, PACK, "pack", BUILD, folder], **settings)
    if result.returncode != 0:
        raise AssertionError(f"packing failed:\n{result.stdout}{result.stderr}")
    [name] = [name for name in os.listdir(folder) if name.endswith(".zip")]
    with open(os.path.join(folder, name), "rb") as archive, \
            open(os.path.join(folder, "SHA256SUMS"), encoding="ascii") as sums:
        return archive.read(), sums.read()


def openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, capture_output=True)


def make_authority(folder, name):
    """A throwaway certificate authority: its certificate and key, in PEM files of `folder`."""
    cert, key = os.path.join(folder, f"{name}.crt"), os.path.join(folder, f"{name}.key")
    openssl("req", "-x509", "-newkey", "rsa:3072", "-nodes", "-days", "2", "-subj",
            f"/CN=libpath {name}", "-addext", "basicConstraints=critical,CA:true", "-addext",
            "keyUsage=critical,keyCertSign", "-keyout", key, "-out", cert)
    return cert, key


def make_signer(folder, authority):
    """A code-signing certificate from `authority` and its key, as a vendor has them: the PEM file
    of the certificate followed by the authority's, as large as a real chain's signature."""
    key, request, extensions, cert, chain = (
        os.path.join(folder, name) for name in ("signer.key", "signer.csr", "signer.ext",
                                                "signer.crt", "chain.crt"))
    openssl("req", "-new", "-newkey", "rsa:3072", "-nodes", "-subj", "/CN=libpath signer",
            "-keyout", key, "-out", request)
    with open(extensions, "w", encoding="ascii") as lines:
        lines.write("extendedKeyUsage=codeSigning\nkeyUsage=critical,digitalSignature\n")
    openssl("x509", "-req", "-in", request, "-CA", authority[0], "-CAkey", authority[1], "-days",
            "2", "-extfile", extensions, "-out", cert)
    with open(chain, "w", encoding="ascii") as out:
        for part in (cert, authority[0]):
            with open(part, encoding="ascii") as pem:
                out.write(pem.read())
    return chain, key


def digest(data):
    return hashlib.sha256(data).hexdigest()


def build_images():
    images = {}
    for name, built in IMAGES:
        with open(os.path.join(BUILD, built), "rb") as image:
            images[name] = image.read()
    return images


def checks_by_file():
    """The build's (machine, exports) of each image, by its file in the build; exports None for a
    program."""
    checks = {}
    for check in IMAGE_CHECKS:
        machine, exports, path = check.split(":", 2)
        checks[os.path.relpath(path, BUILD)] = (machine, exports or None)
    return checks


class SignedReleaseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        authority = make_authority(cls.work.name, "authority")
        cls.authority = authority[0]
        cls.cert, cls.key = make_signer(cls.work.name, authority)
        cls.stranger, _ = make_authority(cls.work.name, "stranger")
        cls.signing = {CERT: cls.cert, KEY: cls.key}
        cls.built = build_images()
        cls.plain, _ = pack(os.path.join(cls.work.name, "plain"))
        cls.signed, cls.sums = pack(os.path.join(cls.work.name, "signed"), **cls.signing)
        cls.zip_name = f"libpath-{VERSION}-win32.zip"
        cls.zip = zipfile.ZipFile(os.path.join(cls.work.name, "signed", cls.zip_name))
        cls.images = os.path.join(cls.work.name, "images")
        cls.zip.extractall(cls.images, [name for name, _ in IMAGES])

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        cls.work.cleanup()

    def test_every_image_verifies_against_the_authority_and_no_other(self):
        for name, _ in IMAGES:
            image = os.path.join(self.images, name)
            with self.subTest(image=name):
                verified = run(["osslsigncode", "verify", "-CAfile", self.authority, "-in", image])
                self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
                self.assertIn("Message digest algorithm  : SHA256", verified.stdout)
                self.assertIn("Subject: /CN=libpath signer", verified.stdout)
                other = run(["osslsigncode", "verify", "-CAfile", self.stranger, "-in", image])
                self.assertNotEqual(other.returncode, 0, "verified against another certificate")

    def test_the_build_checks_every_image_of_the_zip(self):
        self.assertEqual(sorted(checks_by_file()), sorted(built for _, built in IMAGES))

    def test_signed_images_pass_the_release_checks(self):
        build_checks = checks_by_file()
        for name, built in IMAGES:
            machine, exports = build_checks[built]
            image = os.path.join(self.images, name)
            if exports:
                checks = [["check_old_windows.py", image, machine, ALLOW_LIST, "--library"],
                          ["check_library.py", image, exports, VERSION]]
            else:
                checks = [["check_old_windows.py", image, machine, ALLOW_LIST],
                          ["inspect_exe.py", image, machine, VERSION]]
            for script, *arguments in checks:
                with self.subTest(image=name, check=script):
                    result = run([sys.executable, os.path.join(HERE, script), *arguments])
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_zip_holds_signed_copies_and_the_build_stays_unsigned(self):
        self.assertEqual(self.sums, f"{digest(self.signed)}  {self.zip_name}\n")
        with zipfile.ZipFile(os.path.join(self.work.name, "plain", self.zip_name)) as plain:
            self.assertEqual(self.zip.namelist(), plain.namelist())
            for name in plain.namelist():
                with self.subTest(entry=name):
                    if name in dict(IMAGES):
                        self.assertTrue(self.zip.read(name) != plain.read(name), "not signed")
                    else:
                        self.assertEqual(self.zip.read(name), plain.read(name))
        self.assertEqual({name: digest(image) for name, image in build_images().items()},
                         {name: digest(image) for name, image in self.built.items()},
                         "packing changed the build's images")
        for name, image in self.built.items():
            with self.subTest(image=name):
                directories = pefile.PE(data=image).OPTIONAL_HEADER.DATA_DIRECTORY
                self.assertEqual(directories[SECURITY_DIRECTORY].Size, 0, "the build's is signed")

    def test_packing_without_signing_gives_the_unsigned_zip(self):
        for settings in ({}, {CERT: "", KEY: ""}):
            with self.subTest(settings=settings), tempfile.TemporaryDirectory() as folder:
                self.assertEqual(digest(pack(folder, **settings)[0]), digest(self.plain))

    def test_the_same_build_and_certificate_sign_alike(self):
        time.sleep(1)  # a clock that leaked into a signature would now differ
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(digest(pack(folder, **self.signing)[0]), digest(self.signed))

    def test_half_a_setting_or_no_certificate_is_refused_before_anything(self):
        missing = os.path.join(self.work.name, "missing.pem")
        cases = [
            ({CERT: self.cert}, f"{CERT} is set but {KEY} is not: set both"),
            ({KEY: self.key}, f"{KEY} is set but {CERT} is not: set both"),
            ({CERT: self.cert, KEY: ""}, f"{CERT} is set but {KEY} is not: set both"),
            ({CERT: missing, KEY: self.key},
             f"{CERT} names {missing}, which cannot be read (No such file or directory)"),
            ({CERT: self.cert, KEY: self.work.name},
             f"{KEY} names {self.work.name}, which cannot be read (Is a directory)"),
            ({CERT: self.key, KEY: self.cert},
             f"{CERT} names {self.key}, which holds no PEM certificate"),
            ({CERT: self.cert, KEY: self.cert},
             f"{KEY} names {self.cert}, which holds no PEM private key"),
        ]
        for settings, message in cases:
            out = os.path.join(self.work.name, "refused")
            for script, command in (
                    ("package.sh", [os.path.join(SOURCE, "scripts", "package.sh"), out]),
                    ("pack_release.py", [sys.executable, PACK, "pack", BUILD, out])):
                with self.subTest(settings=settings, script=script):
                    result = run(command, **settings)
                    said = result.stdout + result.stderr
                    self.assertEqual(result.returncode, 1, said)
                    self.assertIn(f"package: {message}", said)
                    self.assertNotRegex(said, "Installing|Building|ninja", "went ahead first")
                    self.assertFalse(os.path.exists(out), "wrote the release folder")


if __name__ == "__main__":
    unittest.main()
