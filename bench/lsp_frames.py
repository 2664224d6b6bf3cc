"""The framing of the Language Server Protocol, for the benchmarks that drive lxm lsp."""
import json


def frame(message):
    body = json.dumps(message).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def read_body(stream):
    """The body of the next message on STREAM (bytes)."""
    length = 0
    while True:
        line = stream.readline().strip()
        if not line:
            break
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    return stream.read(length)
