"""Writes the files a content generator produces, or with check=True lists those whose
committed text differs from what the generator makes now (a ctest runs the check)."""

import os


def write_or_check(outputs, root, tool, check):
    """outputs maps absolute paths to file texts; returns the process's exit status."""
    stale = []
    for path, data in sorted(outputs.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == data:
            continue
        if check:
            stale.append(os.path.relpath(path, root))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
        print("wrote", os.path.relpath(path, root))
    if stale:
        print("out of date (run %s):\n  " % tool + "\n  ".join(stale))
        return 1
    return 0
