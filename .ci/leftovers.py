#!/usr/bin/env python3
"""Keeps the CI run from leaving programs behind.

  leftovers.py run MARK COMMAND...   runs COMMAND as the reaper of its orphans, MARK in its
                                     environment
  leftovers.py check RUNPID MARK     lists what the run started that is still running, stops it,
                                     and exits 1 if there was any

A program the run starts is found two ways, so that neither a daemon that forks and starts a
session of its own (dbus-daemon --fork) nor one that clears its environment escapes:
  - it carries MARK in its environment, which every child inherits unless it is cleared;
  - its parent is the run: the run is a child subreaper, so an orphan whose parent died is
    handed to it instead of to init.
"""

import ctypes
import os
import signal
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
# A program in the middle of exiting (a server just told to stop) is no leftover.
GRACE_SECONDS = float(os.environ.get("QUORVANE_LEFTOVER_GRACE", "3"))


def run(mark, command):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit("leftovers: cannot become the reaper: " + os.strerror(ctypes.get_errno()))
    # The subreaper setting survives exec, so the command itself is the reaper.
    os.environ["QUORVANE_CI_MARK"] = mark
    os.execvp(command[0], command)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:  # gone, or not ours to read
        return None


def status_fields(pid):
    """(state, parent pid) of a process, or None once it is gone."""
    stat = read(f"/proc/{pid}/stat")
    if stat is None:
        return None
    # The command name sits in parentheses and may hold spaces or ')'.
    fields = stat[stat.rindex(b")") + 2:].split()
    return fields[0].decode(), int(fields[1])


def alive(pid):
    fields = status_fields(pid)
    return fields is not None and fields[0] != "Z"


def ancestors(pid):
    """This process and every parent up to init: the check's own shell and the run among them."""
    chain = set()
    while pid > 0 and pid not in chain:
        chain.add(pid)
        fields = status_fields(pid)
        if fields is None:
            break
        pid = fields[1]
    return chain


def leftovers(run_pid, mark):
    token = b"QUORVANE_CI_MARK=" + mark.encode()
    mine = ancestors(os.getpid())
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        pid = int(entry)
        if pid in mine:
            continue
        fields = status_fields(pid)
        if fields is None or fields[0] == "Z":  # a zombie is already over
            continue
        environ = read(f"/proc/{pid}/environ") or b""
        if fields[1] == run_pid or token in environ.split(b"\0"):
            command = read(f"/proc/{pid}/cmdline") or b""
            found[pid] = command.replace(b"\0", b" ").decode(errors="replace").strip()
    return found


def check(run_pid, mark):
    deadline = time.monotonic() + GRACE_SECONDS
    found = leftovers(run_pid, mark)
    while found and time.monotonic() < deadline:
        time.sleep(0.1)
        found = leftovers(run_pid, mark)
    if not found:
        return 0
    for pid, command in sorted(found.items()):
        print(f"leftover: pid {pid}: {command or '(no command line)'}", file=sys.stderr)
    # Stopped here, so that a failed run does not leave them for the next one either: asked
    # first, then made to, whatever still runs a second later.
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in found:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline and any(alive(pid) for pid in found):
            time.sleep(0.05)
    return 1


def main(argv):
    if len(argv) >= 4 and argv[1] == "run":
        run(argv[2], argv[3:])
    if len(argv) == 4 and argv[1] == "check":
        return check(int(argv[2]), argv[3])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
