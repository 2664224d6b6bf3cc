#!/usr/bin/env python3
"""How fast lxm lsp answers a scripted client on a large Markdown document.

bench/lsp_latency.py [BUILD_DIR] [--pin] [--edits N]
Opens a document of about 1 MB (the fortunes text), then sends N incremental edits of one
character each, waiting for the diagnostics after each: as Markdown in its prose (from line
1000 on) and inside the fenced code block that runs from line 2381 to its end (from line
5000 on), and as plain text, where every line is prose. Prints wall time from sending to
having parsed the diagnostics (median and worst; and to their bytes' arrival, before this
client's JSON parsing), the server's CPU time over the same stretch,
and its resident memory before and after the edits. --pin runs the server on core 0.
"""
import glob, json, os, statistics, subprocess, sys, tempfile, time

args = [a for a in sys.argv[1:]]
pin = "--pin" in args
edits = int(args[args.index("--edits") + 1]) if "--edits" in args else 1000
build = next((a for a in args if not a.startswith("--") and not a.isdigit()), "build")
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

work = tempfile.mkdtemp()
cmd = [lxm, "lsp", "--main", main, "--user", os.path.join(work, "CUSTOM.DCT")]
if pin:
    cmd = ["taskset", "-c", "0"] + cmd
env = dict(os.environ, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)
p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)


def send(message):
    body = json.dumps(message).encode()
    p.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    p.stdin.flush()


arrived = 0.0  # when the last message's bytes were in, before this client parsed them


def receive():
    global arrived
    length = 0
    while True:
        line = p.stdout.readline().strip()
        if not line:
            break
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    body = p.stdout.read(length)
    arrived = time.perf_counter()
    return json.loads(body)


def cpu():  # the server's user and system time, in seconds
    fields = open(f"/proc/{p.pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss():  # the server's resident memory, in KiB
    for line in open(f"/proc/{p.pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])


send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
receive()


def bench(name, language, first_line):
    uri = "file://" + os.path.join(work, name)
    c0, t0 = cpu(), time.perf_counter()
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {"textDocument": {
        "uri": uri, "languageId": language, "version": 1, "text": text}}})
    found = len(receive()["params"]["diagnostics"])
    print(f"{language} open {len(text.encode())} bytes, {found} diagnostics: "
          f"wall {1000 * (time.perf_counter() - t0):.1f} ms, cpu {1000 * (cpu() - c0):.0f} ms")
    before = rss()
    walls, arrivals = [], []
    c0 = cpu()
    for k in range(edits):
        # Types a letter at the start of a line, then takes it back.
        line = first_line + (k // 2) % 100
        change = {"range": {"start": {"line": line, "character": 0},
                            "end": {"line": line, "character": k % 2}},
                  "text": "x" if k % 2 == 0 else ""}
        t0 = time.perf_counter()
        send({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
            "textDocument": {"uri": uri, "version": k + 2}, "contentChanges": [change]}})
        receive()
        walls.append(1000 * (time.perf_counter() - t0))
        arrivals.append(1000 * (arrived - t0))
    spent = cpu() - c0
    print(f"  {edits} edits from line {first_line}: wall median {statistics.median(walls):.1f} ms, "
          f"worst {max(walls):.1f} ms (arrived: median {statistics.median(arrivals):.1f} ms, "
          f"worst {max(arrivals):.1f} ms), server cpu {1000 * spent / edits:.1f} ms an edit; "
          f"rss {before} KiB before, {rss()} KiB after")
    send({"jsonrpc": "2.0", "method": "textDocument/didClose", "params": {
        "textDocument": {"uri": uri}}})
    receive()


bench("prose.md", "markdown", 1000)
bench("code.md", "markdown", 5000)
bench("plain.txt", "plaintext", 5000)
send({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
receive()
send({"jsonrpc": "2.0", "method": "exit"})
p.wait()
