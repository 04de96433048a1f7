"""Signs the release's programs and libraries with Authenticode (SHA-256) by Debian's osslsigncode,
when LIBPATH_SIGN_CERT and LIBPATH_SIGN_KEY name a PEM certificate and its key; with neither
set, nothing is signed. One without the other, or a file that cannot be read or holds no PEM
certificate or key, is refused before anything is built or written.

The signed images are copies written in a folder of the packing's own: the build's images stay
unsigned. No timestamp server is asked (this project's machines reach none): the signature is
valid until the certificate expires. The signing time is the release's date, so that the same
build and certificate give the same signed bytes."""

import os
import re
import subprocess

CERT = "LIBPATH_SIGN_CERT"
KEY = "LIBPATH_SIGN_KEY"


class SigningRefusal(Exception):
    pass


class Signer:
    def __init__(self, cert, key):
        self.cert = cert
        self.key = key

    def sign(self, images, epoch, folder):
        """The signed bytes of each of `images` (name in the zip: path), each signed into a file
        of `folder`, which the caller owns."""
        signed = {}
        for index, (name, path) in enumerate(images.items()):
            # osslsigncode only reads its -in file: the build's image is never written.
            out = os.path.join(folder, f"{index}-{os.path.basename(path)}")
            try:
                result = subprocess.run(
                    ["osslsigncode", "sign", "-certs", self.cert, "-key", self.key, "-h", "sha256",
                     "-time", str(epoch), "-in", path, "-out", out],
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
            except FileNotFoundError as missing:
                raise SigningRefusal("osslsigncode is not installed; scripts/setup.sh package "
                                     f"installs it when {CERT} is set") from missing
            if result.returncode != 0:
                raise SigningRefusal(f"osslsigncode could not sign {name}:\n{result.stdout}")
            with open(out, "rb") as image:
                signed[name] = image.read()
        return signed


def signer_from(environ):
    """The Signer that `environ` asks for, None when it asks for none; refuses half a setting or
    a file that is no PEM certificate or key."""
    cert, key = environ.get(CERT, ""), environ.get(KEY, "")
    if not cert and not key:
        return None
    if not cert or not key:
        given, missing = (CERT, KEY) if cert else (KEY, CERT)
        raise SigningRefusal(f"{given} is set but {missing} is not: set both to sign the release "
                             "(a PEM certificate and its key), or neither; nothing was changed")
    for variable, path, what in ((CERT, cert, "CERTIFICATE"), (KEY, key, "PRIVATE KEY")):
        try:
            with open(path, encoding="ascii", errors="replace") as pem:
                text = pem.read()
        except OSError as error:
            raise SigningRefusal(f"{variable} names {path}, which cannot be read "
                                 f"({error.strerror}); nothing was changed") from error
        # A key's line names its kind: "-----BEGIN RSA PRIVATE KEY-----", "... EC PRIVATE KEY".
        if not re.search(rf"^-----BEGIN [A-Z ]*{what}-----", text, re.MULTILINE):
            raise SigningRefusal(f"{variable} names {path}, which holds no PEM {what.lower()} "
                                 f"(no line -----BEGIN ...{what}-----); nothing was changed")
    return Signer(os.path.abspath(cert), os.path.abspath(key))
