"""What the payload tools share: how they hand their output to the build."""


def write_if_changed(path, data):
    """Writes the bytes unless the file already holds them, so that a rebuild that
    changes nothing leaves the file's time stamp, and so the payload table, alone.
    A new file replaces the old one in one rename: no half-written output."""
    if path.exists() and path.read_bytes() == data:
        return
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    temporary.replace(path)
