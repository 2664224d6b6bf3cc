#!/usr/bin/env python3
"""Words of real text, and misspellings made from them, for bench/languages.sh.

usage: lang_words.py tokens < TEXT > TOKENS
         One word a line, in text order: runs of Latin letters (those of Windows-1252); an
         elided article or pronoun (l', d', qu', jusqu' ...) is taken off, one-letter words
         left out.
       lang_words.py misspell LANG COUNT SEED < TOKENS > PAIRS
         "misspelling<TAB>word" lines: words of four letters or more drawn by their frequency
         in the text, each with one realistic edit: a neighbouring key of LANG's keyboard, an
         accent dropped, a letter doubled or dropped, two neighbours swapped.
"""
import random
import re
import sys
import unicodedata

LETTERS = "A-Za-zÀ-ÖØ-öø-ÿŒœŠšŸ"
WORD = re.compile(f"[{LETTERS}]+(?:'[{LETTERS}]+)*")
ELIDED = re.compile(r"^(?:[a-z]|qu|jusqu|lorsqu|puisqu|quoiqu|presqu)'", re.IGNORECASE)

KEYBOARDS = {
    "de": ["qwertzuiopü", "asdfghjklöä", "yxcvbnm"],
    "fr": ["azertyuiop", "qsdfghjklmù", "wxcvbn"],
    "es": ["qwertyuiop", "asdfghjklñ", "zxcvbnm"],
}


def tokens():
    for line in sys.stdin:
        for w in WORD.findall(line):
            w = ELIDED.sub("", w)
            if len(w) > 1:
                print(w)


def neighbours(rows):
    near = {}
    for r, row in enumerate(rows):
        for c, k in enumerate(row):
            keys = set(row[max(0, c - 1):c + 2])
            for other, shift in ((r - 1, 0), (r + 1, -1)):
                if 0 <= other < len(rows):
                    keys |= set(rows[other][max(0, c + shift):c + shift + 2])
            near[k] = sorted(keys - {k})
    return near


def strip_accent(ch):
    base = unicodedata.normalize("NFD", ch)[0]
    return base if base != ch and base.isascii() else None


def edits(word, near, rng):
    """All single edits of the kinds named above, each kind equally likely."""
    kinds = []
    positions = range(len(word))
    keys = [(i, k) for i in positions for k in near.get(word[i].lower(), [])]
    if keys:
        i, k = rng.choice(keys)
        k = k.upper() if word[i].isupper() else k
        kinds.append(word[:i] + k + word[i + 1:])
    accents = [(i, strip_accent(word[i])) for i in positions if strip_accent(word[i])]
    if accents:
        i, a = rng.choice(accents)
        kinds.append(word[:i] + a + word[i + 1:])
    i = rng.randrange(len(word))
    kinds.append(word[:i + 1] + word[i] + word[i + 1:])
    i = rng.randrange(len(word))
    kinds.append(word[:i] + word[i + 1:])
    i = rng.randrange(len(word) - 1)
    if word[i] != word[i + 1]:
        kinds.append(word[:i] + word[i + 1] + word[i] + word[i + 2:])
    return rng.choice(kinds)


def misspell(lang, count, seed):
    rng = random.Random(seed)
    words = [w.rstrip("\n") for w in sys.stdin if len(w.rstrip("\n")) >= 4]
    near = neighbours(KEYBOARDS[lang])
    seen = set()
    while len(seen) < count and words:
        word = rng.choice(words)
        wrong = edits(word, near, rng)
        if wrong != word and (wrong, word) not in seen:
            seen.add((wrong, word))
            print(f"{wrong}\t{word}")


if __name__ == "__main__":
    if sys.argv[1] == "tokens":
        tokens()
    else:
        misspell(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
