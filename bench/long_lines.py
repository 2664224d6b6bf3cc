#!/usr/bin/env python3
"""How lxm lsp and lxm -a cope with one very long line, pinned to core 0.

bench/long_lines.py [BUILD_DIR] [--words N,N,...] [--pipe-mb N]
For each count (--words, default 10000,100000) a document of one line holding that many
unknown words ("qzx1 qzx2 ..." spelled with letters only) is opened in the language server,
then one character is typed at the line's start and taken back: wall and CPU time of the
didOpen and of each keystroke, until the diagnostics have arrived. The same line goes through
the pipe's listing of unknown words (lxm -l: the pipe's reading and word rule without the
suggestion search, which lxm -a runs for every unknown word). Last, a line of --pipe-mb megabytes
(default 200) of short known words goes through the pipe: wall, CPU and peak resident memory
(ru_maxrss of that child).
"""
import json, os, subprocess, sys, tempfile, time

from lsp_frames import frame, read_body

args = sys.argv[1:]


def option(name, default):
    return args[args.index(name) + 1] if name in args else default


counts = [int(n) for n in option("--words", "10000,100000").split(",")]
pipe_mb = int(option("--pipe-mb", "200"))
values = {args[i + 1] for i, a in enumerate(args) if a in ("--words", "--pipe-mb")}
build = next((a for a in args if not a.startswith("--") and a not in values), "build")
lxm = os.path.join(build, "bin", "lxm")
main = os.path.join(build, "bin", "US_LARGE.DCT")
work = tempfile.mkdtemp()
env = dict(os.environ, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)
user = os.path.join(work, "CUSTOM.DCT")
pinned = ["taskset", "-c", "0"]


def nonsense(k):
    """A word no dictionary holds: qz and the number k spelled in letters."""
    s = "qz"
    while True:
        s += "bcdfghjklmnp"[k % 12]
        k //= 12
        if k == 0:
            return s


class Server:
    def __init__(self):
        cmd = pinned + [lxm, "lsp", "--main", main, "--user", user]
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)

    def cpu(self):
        return int(open(f"/proc/{self.p.pid}/schedstat").read().split()[0]) / 1e9

    def exchange(self, message):
        """Wall and CPU seconds from sending MESSAGE to having the whole reply; the reply."""
        c0, t0 = self.cpu(), time.perf_counter()
        self.p.stdin.write(frame(message))
        self.p.stdin.flush()
        body = read_body(self.p.stdout)
        return time.perf_counter() - t0, self.cpu() - c0, json.loads(body)

    def close(self):
        self.exchange({"jsonrpc": "2.0", "id": 9, "method": "shutdown"})
        self.p.stdin.write(frame({"jsonrpc": "2.0", "method": "exit"}))
        self.p.stdin.close()
        self.p.wait()


def lsp(count, line):
    server = Server()
    server.exchange({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                     "params": {"capabilities": {}}})
    uri = "file://" + os.path.join(work, "long.txt")
    wall, cpu, reply = server.exchange({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                                        "params": {"textDocument": {
                                            "uri": uri, "languageId": "plaintext",
                                            "version": 1, "text": line}}})
    found = len(reply["params"]["diagnostics"])
    print(f"  lsp didOpen: {found} diagnostics, wall {wall:.3f} s, cpu {cpu:.3f} s")
    walls, cpus = [], []
    for k in range(4):
        change = {"range": {"start": {"line": 0, "character": 0},
                            "end": {"line": 0, "character": k % 2}},
                  "text": "x" if k % 2 == 0 else ""}
        wall, cpu, _ = server.exchange({"jsonrpc": "2.0", "method": "textDocument/didChange",
                                        "params": {"textDocument": {"uri": uri, "version": k + 2},
                                                   "contentChanges": [change]}})
        walls.append(wall), cpus.append(cpu)
    print(f"  lsp keystroke: wall {max(walls):.3f} s worst, cpu {max(cpus):.3f} s worst")
    server.close()


def timed_child(cmd, stdin_path):
    """Wall, CPU seconds and peak RSS (MiB) of a child reading STDIN_PATH."""
    t0 = time.perf_counter()
    with open(stdin_path, "rb") as inp:
        p = subprocess.Popen(cmd, stdin=inp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             env=env)
        _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    assert os.waitstatus_to_exitcode(status) == 0, cmd
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def pipe(line, count):
    path = os.path.join(work, "pipe.txt")
    with open(path, "w") as f:
        f.write(line + "\n")
    wall, cpu, _ = timed_child(pinned + [lxm, "-l", "-d", main, "-p", user], path)
    print(f"  pipe -l: wall {wall:.3f} s, cpu {cpu:.3f} s")


for count in counts:
    line = " ".join(nonsense(k) for k in range(count))
    print(f"{count} unknown words on one line ({len(line)} bytes)")
    lsp(count, line)
    pipe(line, count)

if pipe_mb:
    path = os.path.join(work, "big.txt")
    chunk = b"the cat sat on the mat and " * 40000
    with open(path, "wb") as f:
        for _ in range(pipe_mb * (1 << 20) // len(chunk)):
            f.write(chunk)
        f.write(b"\n")
    size = os.path.getsize(path) >> 20
    wall, cpu, rss = timed_child(pinned + [lxm, "-a", "-d", main, "-p", user], path)
    print(f"a {size} MiB line of known words through lxm -a: wall {wall:.2f} s, "
          f"cpu {cpu:.2f} s, peak rss {rss:.0f} MiB")
    os.remove(path)
