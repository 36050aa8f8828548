#!/usr/bin/env python3
"""Writes the payload table from the list of entries that payload/CMakeLists.txt keeps.

The list (written by CMake) has one line per entry, tab-separated: the entry's name,
the path of its file, then, for a factory impulse file, the name it is installed
under, and last a line of documentation. From it come, in one run:

  SetupPayload.S        the files' bytes, each under the plain C symbol
                        vyr_payload_<entry>, with .incbin so that no compiler parses them;
  SetupPayloadTable.h   what SetupPayload.h declares from it: each entry as a pointer
                        to those bytes, its size constant and the factory files in
                        install order (the sizes are those of the files as they are now,
                        and the assembler checks them again);
  SetupPayloadFiles.h   for the tests: every entry with the file it was made from.

A file is only rewritten when its text changes, so that code that includes the table
is only compiled again when an entry or a size has changed.

usage: make_payload_table.py <entries.tsv> <SetupPayload.S> <SetupPayloadTable.h> <SetupPayloadFiles.h>
"""
import pathlib
import sys
from dataclasses import dataclass

from payload_output import write_if_changed

MAX_SIZE = 0x7FFFFFFF  # the size constants are ints


@dataclass
class Entry:
    name: str
    path: pathlib.Path
    install_name: str
    about: str

    @property
    def symbol(self):
        return f"vyr_payload_{self.name}"

    @property
    def size(self):
        return self.path.stat().st_size


def read_entries(list_path):
    entries = []
    for line in list_path.read_text(encoding="utf-8").splitlines():
        name, path, install_name, about = line.split("\t")
        entry = Entry(name, pathlib.Path(path), install_name, about)
        if entry.size > MAX_SIZE:
            sys.exit(f"{entry.path}: {entry.size} bytes do not fit an int size constant")
        entries.append(entry)
    return entries


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def assembly(entries):
    lines = ["/* Written by payload/tools/make_payload_table.py: the payload files' bytes, unchanged. */",
             '    .section .rodata.vyr_payload, "a", @progbits']
    for entry in entries:
        lines += [f"",
                  f"    .balign 16",
                  f"    .globl {entry.symbol}",
                  f"    .type {entry.symbol}, @object",
                  f"{entry.symbol}:",
                  f"    .incbin {c_string(str(entry.path))}",
                  f"    .size {entry.symbol}, . - {entry.symbol}",
                  f"    .if . - {entry.symbol} - {entry.size}",
                  f"    .error {c_string(f'{entry.path} has changed since its size was written')}",
                  f"    .endif"]
    lines += ["", '    .section .note.GNU-stack, "", @progbits', ""]
    return "\n".join(lines)


def table_header(entries):
    factory_files = [entry for entry in entries if entry.install_name]
    lines = ["// Written by payload/tools/make_payload_table.py; included by SetupPayload.h.",
             "#pragma once",
             "",
             'extern "C"',
             "{"]
    lines += [f"    extern const char {entry.symbol}[];" for entry in entries]
    lines += ["}",
              "",
              "namespace SetupPayload",
              "{"]
    for entry in entries:
        lines += [f"    /** {entry.about} */",
                  f"    inline constexpr const char* {entry.name} = {entry.symbol};",
                  f"    inline constexpr int {entry.name}Size = {entry.size};",
                  ""]
    lines += [f"    inline constexpr int numFactoryImpulseFiles = {len(factory_files)};",
              "",
              "    /** The factory files in install order; each row carries the entry and size constant above. */",
              "    inline constexpr FactoryImpulseFile factoryImpulseFiles[numFactoryImpulseFiles] =",
              "    {"]
    lines += [f"        {{ {c_string(entry.install_name)}, {entry.name}, {entry.name}Size }},"
              for entry in factory_files]
    lines += ["    };",
              "}",
              ""]
    return "\n".join(lines)


def files_header(entries):
    lines = ["// Written by payload/tools/make_payload_table.py: every entry of the payload table",
             "// with the file it was made from, and the name it is installed under if it is a",
             "// factory impulse file.",
             "#pragma once",
             "",
             '#include "SetupPayload.h"',
             "",
             "namespace SetupPayloadFiles",
             "{",
             "    struct EntryFile",
             "    {",
             "        const char* entry;",
             "        const char* path;",
             "        const char* data;",
             "        int size;",
             "        const char* installName;",
             "    };",
             "",
             "    constexpr EntryFile entryFiles[] =",
             "    {"]
    for entry in entries:
        install_name = c_string(entry.install_name) if entry.install_name else "nullptr"
        lines.append(f"        {{ {c_string(entry.name)}, {c_string(str(entry.path))}, "
                     f"SetupPayload::{entry.name}, SetupPayload::{entry.name}Size, {install_name} }},")
    lines += ["    };",
              "}",
              ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    entries = read_entries(pathlib.Path(sys.argv[1]))
    for make, output in zip((assembly, table_header, files_header), sys.argv[2:]):
        write_if_changed(pathlib.Path(output), make(entries).encode())


if __name__ == "__main__":
    main()
