#!/usr/bin/env python3
"""Scores suggestion lists against known corrections.

usage: score_suggestions.py PAIRS FORMAT < OUTPUT
PAIRS: lines "misspelling<TAB>correction". FORMAT: "lxm" (lines "WORD: S1, S2, ...") or
"ispell" (the -a pipe protocol of aspell and hunspell, each request line sent as "^WORD").
Prints the share of words whose correction is first, within five and within ten.
"""
import sys


def lxm_lists(lines):
    for line in lines:
        _, _, rest = line.rstrip("\n").partition(":")
        yield [s.strip() for s in rest.split(",") if s.strip()]


def ispell_lists(lines):
    # One block per request line, closed by an empty line; the first answer counts.
    block = None
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("@"):
            continue
        if not line:
            yield block or []
            block = None
        elif block is None:
            block = [s.strip() for s in line.split(":", 1)[1].split(",")] if line[0] == "&" else []


def main():
    pairs = [l.rstrip("\n").split("\t") for l in open(sys.argv[1], encoding="utf-8") if "\t" in l]
    parse = lxm_lists if sys.argv[2] == "lxm" else ispell_lists
    lists = list(parse(sys.stdin))
    if len(lists) != len(pairs):
        sys.exit(f"{len(lists)} answers for {len(pairs)} words")
    hits = [0, 0, 0]
    for (_, right), got in zip(pairs, lists):
        got = [g.lower() for g in got]
        rank = got.index(right.lower()) if right.lower() in got else 99
        for k, limit in enumerate((1, 5, 10)):
            hits[k] += rank < limit
    n = len(pairs)
    print(" ".join(f"{100.0 * h / n:5.1f}" for h in hits), n)


if __name__ == "__main__":
    main()
