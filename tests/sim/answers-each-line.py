#!/usr/bin/env python3
"""answers-each-line.py COMMAND...: bamso-sim as a driver on the other end of
a pipe uses it: each line is sent only after the answer to the one before has
come back, so a program that waits for more input (or for the end of it)
before answering never answers. Every wait is bounded; one in vain fails."""

import json
import select
import subprocess
import sys

BOUND_SECONDS = 120


def answer(proc, line):
    proc.stdin.write(line + "\n")
    proc.stdin.flush()
    ready, _, _ = select.select([proc.stdout], [], [], BOUND_SECONDS)
    if not ready:
        proc.kill()
        sys.exit("no answer to %r while the input stays open" % line)
    text = proc.stdout.readline()
    print(line, "->", text.strip()[:100])
    return json.loads(text)


def main():
    proc = subprocess.Popen(sys.argv[1:], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    proc.stdin.write("start\n")
    dump = answer(proc, "dump")
    refusal = answer(proc, "bogus")
    proc.stdin.close()
    status = proc.wait(BOUND_SECONDS)
    problems = []
    if dump.get("state", {}).get("Scene") != 1:
        problems.append("the first dump is not of scene 1: %s" % json.dumps(dump)[:200])
    if refusal.get("error") != "unknown command: bogus":
        problems.append("the bad line got %s" % json.dumps(refusal))
    if status != 0:
        problems.append("ended with status %d when its input ended" % status)
    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
