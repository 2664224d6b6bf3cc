#!/usr/bin/env python3
"""Injects real misspellings into prose and scores what `lxm check --fix` made of it.

usage: fix_documents.py inject LIST SEED COUNT FILE... ; fix_documents.py score FILE...
inject: keeps each FILE as FILE.orig, then replaces COUNT randomly chosen lower-case prose words
(outside code, links and HTML) by a misspelling that LIST (codespell's format, "typo->word")
gives for them, keeping that as FILE.typoed too. score: compares each fixed FILE with those two
and prints the share of injected typos set right and every other change.
"""
import difflib
import random
import re
import sys

WORD = re.compile(r"[A-Za-z0-9_'\u2019]+")
# Spans no misspelling goes into: code, link targets, HTML tags, heading IDs, URLs.
SHELTERED = re.compile(r"`[^`]*`|\]\([^)]*\)|<[^>]*>|\{[^}]*\}|\w+://\S+|\[[^\]]*\]:\s*\S+")


def misspellings(path):
    by_word = {}
    for line in open(path, encoding="utf-8"):
        typo, _, fixed = line.strip().partition("->")
        if re.fullmatch(r"[a-z]{3,}", typo) and re.fullmatch(r"[a-z]{3,}", fixed):
            by_word.setdefault(fixed, []).append(typo)
    return by_word


def prose_places(text, by_word):
    places, fenced, comment = [], False, False
    pos = 0
    for line in text.splitlines(keepends=True):
        if "<!--" in line or comment:
            comment = "-->" not in line
        elif line.lstrip().startswith(("```", "~~~")):
            fenced = not fenced
        elif not fenced and not line.startswith(("    ", "\t", "|", "<")):
            masked = SHELTERED.sub(lambda m: " " * len(m.group()), line)
            for m in WORD.finditer(masked):
                if m.group() in by_word:
                    places.append((pos + m.start(), m.group()))
        pos += len(line)
    return places


def inject(list_path, seed, count, files):
    by_word = misspellings(list_path)
    rng = random.Random(seed)
    texts = {f: open(f, encoding="utf-8").read() for f in files}
    places = [(f, at, w) for f in files for at, w in prose_places(texts[f], by_word)]
    rng.shuffle(places)
    # Each misspelling once: one written again and again is the author's term, which --fix
    # rightly leaves alone.
    chosen, used = [], set()
    for f, at, word in places:
        typos = [t for t in by_word[word] if t not in used]
        if typos and len(chosen) < count:
            typo = rng.choice(typos)
            used.add(typo)
            chosen.append((f, at, word, typo))
    chosen.sort(key=lambda p: (p[0], -p[1]))
    for f, at, word, typo in chosen:  # from the end of each file, so offsets stay true
        texts[f] = texts[f][:at] + typo + texts[f][at + len(word):]
    for f in files:
        open(f + ".orig", "w", encoding="utf-8").write(open(f, encoding="utf-8").read())
        for copy in (f, f + ".typoed"):
            open(copy, "w", encoding="utf-8").write(texts[f])


def tokens(text):
    return WORD.findall(text)


def score(files):
    injected = right = words = 0
    left, mistaken, damage = [], [], []
    for f in files:
        orig = tokens(open(f + ".orig", encoding="utf-8").read())
        typoed = tokens(open(f + ".typoed", encoding="utf-8").read())
        fixed = tokens(open(f, encoding="utf-8").read())
        places = {i for i, (a, b) in enumerate(zip(orig, typoed)) if a != b}
        injected += len(places)
        words += len(orig)
        name = f.rsplit("/", 1)[-1]
        matcher = difflib.SequenceMatcher(None, typoed, fixed, autojunk=False)
        for op, a1, a2, b1, b2 in matcher.get_opcodes():
            if op == "equal":
                left += [(name, typoed[i], orig[i]) for i in range(a1, a2) if i in places]
            elif a2 - a1 == b2 - b1:
                for i, j in zip(range(a1, a2), range(b1, b2)):
                    if i not in places:
                        damage.append((name, typoed[i], fixed[j]))
                    elif fixed[j] == orig[i]:
                        right += 1
                    else:
                        mistaken.append((name, typoed[i], fixed[j]))
            else:
                damage.append((name, " ".join(typoed[a1:a2]), " ".join(fixed[b1:b2])))
    print(f"words: {words}; injected typos: {injected}")
    print(f"fixed correctly: {right} ({100 * right / injected:.1f} %); left alone: {len(left)}; "
          f"set to another word: {len(mistaken)}")
    for name, was, now in mistaken:
        print(f"  typo {name}: {was} ==> {now}")
    print(f"changes to correct text: {len(damage)} ({100000 * len(damage) / words:.1f} per 100,000 words)")
    for name, was, now in damage:
        print(f"  damage {name}: {was} ==> {now}")


if __name__ == "__main__":
    if sys.argv[1] == "inject":
        inject(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:])
    else:
        score(sys.argv[2:])
