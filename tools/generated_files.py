"""Writes the files a content generator produces, or with check=True lists those whose
committed text differs from what the generator makes now (a ctest runs the check)."""

import argparse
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


def run(outputs, root, tool, description):
    """The command line of a generator without options of its own: writes its files, or with
    --check lists those that differ. `outputs` makes the file texts; returns the exit status."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--check", action="store_true", help="report files that differ instead of writing")
    args = ap.parse_args()
    return write_or_check(outputs(), root, tool, args.check)
