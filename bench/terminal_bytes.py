#!/usr/bin/env python3
"""Runs a task program on a pseudo-terminal of 80 x 25 and measures what a user at a real
terminal gets: the time from the start of the process to its first prompt, and the bytes the
program writes for a whole assignment screen and for one echoed keystroke.

usage: terminal_bytes.py PROGRAM PROMPT_UTF8 VARIANT [RUNS]
"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time


def start(program):
    began = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.environ["LC_ALL"] = "C.UTF-8"
        os.execv(program, [program])
    return pid, fd, began


def read_until(fd, predicate, limit=10.0):
    """Reads until predicate(bytes so far) holds, then until the program is quiet for 0.2 s."""
    data = b""
    deadline = time.perf_counter() + limit
    seen_at = None
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            if seen_at is None and predicate(data):
                seen_at = time.perf_counter()
        elif seen_at is not None:
            break
    return data, seen_at


def finish(pid, fd):
    os.write(fd, b"0\r")
    read_until(fd, lambda d: False, 2.0)
    try:
        os.kill(pid, 15)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def main():
    program, prompt, variant = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    times = []
    for _ in range(runs):
        pid, fd, began = start(program)
        _, seen = read_until(fd, lambda d: prompt in d)
        if seen is None:
            sys.exit("the program never showed its prompt")
        times.append(seen - began)
        finish(pid, fd)
    print("start to first prompt (real terminal, %d runs): median %.1f ms, max %.1f ms"
          % (runs, 1000 * statistics.median(times), 1000 * max(times)))

    pid, fd, _ = start(program)
    read_until(fd, lambda d: prompt in d)
    echoes = []
    for key in variant:
        os.write(fd, bytes([key]))
        data, _ = read_until(fd, lambda d: len(d) > 0)
        echoes.append(len(data))
    os.write(fd, b"\r")
    screen, _ = read_until(fd, lambda d: prompt in d)
    print("bytes written for one echoed keystroke: %s" % ", ".join(str(n) for n in echoes))
    print("bytes written for the assignment screen of variant %s (Enter to next prompt): %d"
          % (variant.decode(), len(screen)))
    finish(pid, fd)


if __name__ == "__main__":
    main()
