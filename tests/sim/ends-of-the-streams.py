#!/usr/bin/env python3
"""ends-of-the-streams.py BAMSO_SIM: bamso-sim at the ends of its streams.
Standard input that cannot be read (a directory, closed, open only for
writing) ends it with exit code 2 and one line saying why; a reader that goes
away after the first line ends it with exit code 1 and nothing on standard
error. Every wait is bounded."""

import os
import subprocess
import sys
import tempfile

BOUND_SECONDS = 120


def unreadable_input(sim):
    """Each way standard input can be unreadable, run on its own."""
    cases = [
        ("a directory", [sim], lambda: os.open("/", os.O_RDONLY)),
        ("closed", ["sh", "-c", 'exec "$0" <&-', sim], lambda: subprocess.DEVNULL),
        ("open only for writing", [sim], lambda: os.open(os.devnull, os.O_WRONLY)),
    ]
    failures = []
    for name, command, stdin in cases:
        proc = subprocess.run(command, stdin=stdin(), capture_output=True, text=True, timeout=BOUND_SECONDS)
        lines = proc.stderr.splitlines()
        print("%s: exit %d, stderr %r" % (name, proc.returncode, proc.stderr))
        if proc.returncode != 2:
            failures.append("%s: exit %d, not 2" % (name, proc.returncode))
        if len(lines) != 1 or "cannot read standard input" not in lines[0]:
            failures.append("%s: the reason is not one line: %r" % (name, proc.stderr))
    return failures


def reader_goes_away(sim):
    """The first line is read, then the reader closes its end."""
    with tempfile.TemporaryFile() as script, tempfile.TemporaryFile() as err:
        script.write(b"start\n" + b"dump\n" * 5000)
        script.seek(0)
        proc = subprocess.Popen([sim], stdin=script, stdout=subprocess.PIPE, stderr=err)
        first = proc.stdout.readline()
        proc.stdout.close()
        status = proc.wait(timeout=BOUND_SECONDS)
        err.seek(0)
        said = err.read().decode()
    print("reader gone: first line %d bytes, exit %d, stderr %r" % (len(first), status, said))
    failures = []
    if not first.startswith(b"{"):
        failures.append("reader gone: no first line")
    if status != 1:
        failures.append("reader gone: exit %d, not 1" % status)
    if said:
        failures.append("reader gone: not quiet: %r" % said)
    return failures


def main():
    sim = sys.argv[1]
    failures = unreadable_input(sim) + reader_goes_away(sim)
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)


main()
