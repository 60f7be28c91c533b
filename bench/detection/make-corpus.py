#!/usr/bin/env python3
"""Writes the detection corpus beside this script from the plain-text Japanese manuals that
Debian ships (see README.md): the paragraphs of every seventh section, lines of a paragraph
joined, up to about 150 KB of each. Run it again only to change the corpus; the benchmark
reads the files it wrote. Needs the packages debian-reference-ja and debian-faq-ja.
"""
import gzip
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = [
    ("debian-reference.txt", "/usr/share/debian-reference/debian-reference.ja.txt.gz"),
    ("debian-faq.txt", "/usr/share/doc/debian/FAQ/debian-faq.ja.txt.gz"),
]
LIMIT = 150_000


def paragraphs(text):
    for block in re.split(r"\n\s*\n", text):
        lines = [line.strip() for line in block.splitlines() if line.strip()]
        if not lines:
            continue
        # Japanese lines join without a space, others with one.
        joined = lines[0]
        for line in lines[1:]:
            ascii_edge = joined[-1].isascii() and line[0].isascii()
            joined += (" " if ascii_edge else "") + line
        yield joined


def main():
    for name, path in SOURCES:
        text = gzip.open(path, "rt", encoding="utf-8").read()
        kept = []
        size = 0
        for i, p in enumerate(paragraphs(text)):
            if i % 7 != 0 and not (i % 7 == 3 and re.search(r"[\u3040-\u30ff]", p)):
                continue
            kept.append(p)
            size += len(p.encode("utf-8")) + 1
            if size > LIMIT:
                break
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
            out.write("\n".join(kept) + "\n")


if __name__ == "__main__":
    main()
