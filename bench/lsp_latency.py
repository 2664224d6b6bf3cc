#!/usr/bin/env python3
"""How fast lxm lsp answers a scripted client on a large document.

bench/lsp_latency.py [BUILD_DIR] [--pin | --unpinned] [--edits N] [--opens N]
Opens a document of about 1 MB (the fortunes text) N times (median shown; --opens, 5), then
sends N incremental edits of one character each (--edits, 1000), waiting for the diagnostics
after each: as Markdown in its prose (from line 1000 on) and inside the fenced code block
that runs from line 2381 to its end (from line 5000 on), as Markdown with an inline control on
its first line, and as plain text, where every line is prose and 4,002 words are unknown.
Then a Markdown document made from the same text (its fences taken out, so that everything
stays prose) with a link reference definition, a paragraph that uses it and an HTML block
every 70 lines, cut to 1 MB: alone, and with an inline control on its first line. The server runs unpinned, then pinned to core 0 (--pin
or --unpinned: only that one).

Each figure is split where the time goes: "arrived" runs from sending the message to having
the reply's last byte, before this client parses it (the server's reading, checking and
writing, and the pipe); "server cpu" is the server's own CPU time over the same stretch
(from /proc/PID/schedstat); "client parse" is this client's json.loads of the reply, which
for thousands of diagnostics costs more than the server does. Also the server's resident
memory before and after the edits.
"""
import glob, json, os, statistics, subprocess, sys, tempfile, time

from lsp_frames import frame, read_body

args = sys.argv[1:]


def option(name, default):
    return int(args[args.index(name) + 1]) if name in args else default


edits, opens = option("--edits", 1000), option("--opens", 5)
values = {args[i + 1] for i, a in enumerate(args) if a in ("--edits", "--opens")}
build = next((a for a in args if not a.startswith("--") and a not in values), "build")
placements = [True] if "--pin" in args else [False] if "--unpinned" in args else [False, True]
lxm = os.path.join(build, "bin", "lxm")
main = os.path.join(build, "bin", "US_LARGE.DCT")

text = ""
for f in sorted(glob.glob("/usr/share/games/fortunes/*")):
    if f.endswith((".dat", ".u8")) or os.path.isdir(f):
        continue
    text += open(f, encoding="utf-8", errors="replace").read()
    if len(text) >= 1 << 20:
        break
text = text[: 1 << 20]


def with_references(text):
    """TEXT as Markdown with a definition, a paragraph using it and an HTML block every 70
    lines, cut to 1 MB at a line's end."""
    out = []
    for n, line in enumerate(text.split("\n")):
        if line.lstrip(" ").startswith(("```", "~~~")):
            line = "''" + line.lstrip(" ")[3:]
        out.append(line)
        if n % 70 == 0:
            k = n // 70
            out += ["", f"[ref{k}]: https://example.org/{k} \"Note {k}\"", "",
                    f"See [the note][ref{k}] and [ref{k}] again.", "",
                    '<div class="box">', f"Boxed note {k}", "</div>", ""]
    made = "\n".join(out)
    return made[: made.rfind("\n", 0, 1 << 20) + 1]


references = with_references(text)


class Server:
    def __init__(self, pin):
        work = tempfile.mkdtemp()
        self.work = work
        cmd = [lxm, "lsp", "--main", main, "--user", os.path.join(work, "CUSTOM.DCT")]
        if pin:
            cmd = ["taskset", "-c", "0"] + cmd
        env = dict(os.environ, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)

    def send(self, framed):
        self.p.stdin.write(framed)
        self.p.stdin.flush()

    def receive_bytes(self):
        return read_body(self.p.stdout)

    def exchange(self, framed):
        """Sends one message and reads the reply: ms to its arrival, ms of server CPU over
        that stretch, ms to parse it here, and the reply."""
        c0, t0 = self.cpu(), time.perf_counter()
        self.send(framed)
        body = self.receive_bytes()
        t1, c1 = time.perf_counter(), self.cpu()
        reply = json.loads(body)
        t2 = time.perf_counter()
        return 1000 * (t1 - t0), 1000 * (c1 - c0), 1000 * (t2 - t1), reply

    def cpu(self):  # the server's time on a CPU, in seconds
        return int(open(f"/proc/{self.p.pid}/schedstat").read().split()[0]) / 1e9

    def rss(self):  # the server's resident memory, in KiB
        for line in open(f"/proc/{self.p.pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])


def median_worst(values):
    return f"median {statistics.median(values):.1f} ms, worst {max(values):.1f} ms"


def bench(server, name, language, first_line, head="", body=None):
    body = text if body is None else body
    uri = "file://" + os.path.join(server.work, name)
    opened = frame({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
        "textDocument": {"uri": uri, "languageId": language, "version": 1,
                         "text": head + body}}})
    closed = frame({"jsonrpc": "2.0", "method": "textDocument/didClose", "params": {
        "textDocument": {"uri": uri}}})
    runs = []
    for k in range(opens):
        runs.append(server.exchange(opened))
        if k + 1 < opens:
            server.exchange(closed)
    arrived, cpu, parse = (statistics.median(r[i] for r in runs) for i in range(3))
    found = len(runs[-1][3]["params"]["diagnostics"])
    print(f"  {name} open {len((head + body).encode())} bytes, {found} diagnostics, median of {opens}: "
          f"arrived {arrived:.1f} ms, server cpu {cpu:.1f} ms; client parse {parse:.1f} ms")
    before = server.rss()
    arrivals, cpus, parses = [], [], []
    for k in range(edits):
        # Types a letter at the start of a line, then takes it back.
        line = first_line + (k // 2) % 100
        change = {"range": {"start": {"line": line, "character": 0},
                            "end": {"line": line, "character": k % 2}},
                  "text": "x" if k % 2 == 0 else ""}
        a, c, p, _ = server.exchange(frame({"jsonrpc": "2.0", "method": "textDocument/didChange",
                                            "params": {"textDocument": {"uri": uri,
                                                                        "version": k + 2},
                                                       "contentChanges": [change]}}))
        arrivals.append(a), cpus.append(c), parses.append(p)
    print(f"    {edits} edits from line {first_line}: arrived {median_worst(arrivals)}; "
          f"server cpu {median_worst(cpus)}, mean {statistics.mean(cpus):.1f} ms; "
          f"client parse {median_worst(parses)}; rss {before} KiB before, {server.rss()} KiB after")
    server.exchange(closed)


for pin in placements:
    print("server pinned to core 0" if pin else "server unpinned")
    server = Server(pin)
    server.exchange(frame({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                           "params": {"capabilities": {}}}))
    bench(server, "prose.md", "markdown", 1000)
    bench(server, "code.md", "markdown", 5000)
    bench(server, "controlled.md", "markdown", 1000, "<!-- lexmoor: ignore Zorblax -->\n\n")
    bench(server, "plain.txt", "plaintext", 5000)
    bench(server, "references.md", "markdown", 1000, body=references)
    bench(server, "references_controlled.md", "markdown", 1000,
          "<!-- lexmoor: ignore Zorblax -->\n\n", references)
    server.exchange(frame({"jsonrpc": "2.0", "id": 2, "method": "shutdown"}))
    server.send(frame({"jsonrpc": "2.0", "method": "exit"}))
    server.p.wait()
