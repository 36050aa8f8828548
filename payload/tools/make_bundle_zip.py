#!/usr/bin/env python3
"""Packs a plug-in bundle into a zip archive, entry by entry as its manifest lists them.

The entries keep the manifest's order in the central directory, folder entries
included, with a fixed time stamp and no archive comment, so the same manifest and
files always give the same archive. The output is only rewritten when its bytes
change, which keeps a rebuild from touching what links it. The dependency file names
the manifest and every file packed, so that the build packs again when one changes.

usage: make_bundle_zip.py <manifest> <output.zip> <output.zip.d>
"""
import io
import pathlib
import sys
import zipfile

from payload_output import write_if_changed

FIXED_TIMESTAMP = (2026, 1, 1, 0, 0, 0)
FOLDER_MODE = 0o040755
FILE_MODE = 0o100644
EXECUTABLE_MODE = 0o100744  # rwxr--r--, as the product packs its plug-in executable
MSDOS_DIRECTORY_FLAG = 0x10


def read_manifest(path):
    """Yields (entry name, source file or None) for every line that is not a comment."""
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, _, source = line.partition("\t")
        if name.endswith("/") == bool(source):
            sys.exit(f"{path}: '{name}' must be a folder entry without a file or a file entry with one")
        yield name, (path.parent / source) if source else None


def entry_info(name, mode):
    info = zipfile.ZipInfo(name, FIXED_TIMESTAMP)
    info.create_system = 3  # Unix, so that the permission bits below count
    info.external_attr = mode << 16
    return info


def build_archive(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, source in entries:
            if source is None:
                info = entry_info(name, FOLDER_MODE)
                info.external_attr |= MSDOS_DIRECTORY_FLAG
                archive.writestr(info, b"", compress_type=zipfile.ZIP_STORED)
            else:
                executable = source.stat().st_mode & 0o111
                info = entry_info(name, EXECUTABLE_MODE if executable else FILE_MODE)
                archive.writestr(info, source.read_bytes(), compress_type=zipfile.ZIP_DEFLATED,
                                 compresslevel=9)
    return buffer.getvalue()


def make_rule(target, sources):
    """A rule in the dependency-file syntax of make and ninja."""
    def escaped(path):
        return str(path.resolve()).replace("\\", "\\\\").replace(" ", "\\ ").replace("$", "$$")
    return f"{escaped(target)}: " + " ".join(escaped(source) for source in sources) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    manifest, output, depfile = (pathlib.Path(argument) for argument in sys.argv[1:])
    entries = list(read_manifest(manifest))
    write_if_changed(output, build_archive(entries))
    packed = [source for _, source in entries if source is not None]
    write_if_changed(depfile, make_rule(output, [manifest] + packed).encode())


if __name__ == "__main__":
    main()
