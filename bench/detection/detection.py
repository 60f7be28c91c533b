#!/usr/bin/env python3
"""Detection accuracy on real Japanese text, beside nkf --guess and uchardet.

Cuts the corpus beside this script (README.md) into pieces of 60, 250, 1,000 and 5,000
characters, in four classes (prose as it is, mostly-ASCII pieces, pieces with their katakana
written half-width, pieces with their small numbers written as NEC's circled numbers), writes
each piece in SJIS, EUC-JP, UTF-8 and JIS, and prints for each encoding, class and length the
share of pieces each detector names rightly.

    detection.py ENCODING_TOOL WORKDIR [--sample FILE]

ENCODING_TOOL is build-bench/bench/encoding_tool; the pieces are written by Python's codecs
(and iconv's EUC-JP-MS for EUC-JP) and cross-checked against the tool's own encoder. With
--sample, also writes the fixed sample that the test suite measures (tests/encoding).
"""
import os
import random
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = ["debian-reference.txt", "debian-faq.txt"]
LENGTHS = [60, 250, 1000, 5000]
COUNTS = {60: 120, 250: 100, 1000: 50, 5000: 20}
CLASSES = ["prose", "ascii", "halfwidth", "nec"]
ENCODINGS = ["SJIS", "EUC-JP", "UTF-8", "JIS"]

# Full-width katakana (and their voiced forms) to half-width, from Unicode's own mapping.
HALF = {}
for code in range(0xFF61, 0xFFA0):
    HALF[unicodedata.normalize("NFKC", chr(code))] = chr(code)
for code in range(0x30A1, 0x30FB):
    c = chr(code)
    base = unicodedata.normalize("NFD", c)
    if c not in HALF and len(base) == 2 and base[0] in HALF:
        mark = {"\u3099": "\uff9e", "\u309a": "\uff9f"}.get(base[1])
        if mark:
            HALF[c] = HALF[base[0]] + mark
HALF.pop("\u3001", None)
HALF.pop("\u3002", None)
HALF.pop("\u300c", None)
HALF.pop("\u300d", None)
HALF.pop("\u30fb", None)


def halfwidth(text):
    return "".join(HALF.get(c, c) if "\u30a0" <= c <= "\u30ff" else c for c in text)


def nec(text):
    # Numbers 1-20 standing alone become circled numbers ①-⑳.
    return re.sub(r"(?<![0-9.])([1-9]|1[0-9]|20)(?![0-9.])", lambda m: chr(0x245F + int(m.group(1))), text)


def clean(text):
    # What CP932 lacks in the corpus: the em dash and the no-break space.
    return text.replace("\u2014", "\u2015").replace("\u00a0", " ")


def ascii_share(text):
    return sum(1 for c in text if ord(c) < 0x80) / max(1, len(text))


def pieces():
    text = clean("".join(open(os.path.join(HERE, f), encoding="utf-8").read() for f in CORPUS))
    rng = random.Random(20240601)
    out = []  # (class, length, text)
    for length in LENGTHS:
        for cls in CLASSES:
            made = 0
            tries = 0
            while made < COUNTS[length] and tries < 200000:
                tries += 1
                at = rng.randrange(0, len(text) - length)
                piece = text[at:at + length]
                share = ascii_share(piece)
                if cls == "ascii":
                    if share < 0.8:
                        continue
                elif share >= 0.8:
                    continue
                if cls == "halfwidth":
                    piece = halfwidth(piece)
                    if not re.search("[\uff66-\uff9f]", piece):
                        continue
                if cls == "nec":
                    piece = nec(piece)
                    if not re.search("[\u2460-\u2473]", piece):
                        continue
                if all(ord(c) < 0x80 for c in piece):
                    continue
                out.append((cls, length, piece))
                made += 1
    return out


def reference_bytes(encoding, text):
    try:
        if encoding == "SJIS":
            return text.encode("cp932")
        if encoding == "UTF-8":
            return text.encode("utf-8")
        if encoding == "EUC-JP":
            r = subprocess.run(["iconv", "-f", "UTF-8", "-t", "EUC-JP-MS"], input=text.encode(), capture_output=True)
            return r.stdout if r.returncode == 0 else None
        if encoding == "JIS":
            return text.encode("iso2022_jp_ext")
    except UnicodeEncodeError:
        return None
    return None


def our_bytes(tool, encoding, text):
    r = subprocess.run([tool, "encode", encoding], input=text.encode(), capture_output=True)
    return r.stdout if r.returncode == 0 else None


def guesses(command, files):
    found = {}
    for i in range(0, len(files), 500):
        r = subprocess.run(command + files[i:i + 500], capture_output=True, text=True)
        for line in r.stdout.splitlines():
            name, _, guess = line.rpartition(": ")
            found[name] = guess.strip()
    return found


NKF = {"Shift_JIS": "SJIS", "CP932": "SJIS", "Windows-31J": "SJIS", "EUC-JP": "EUC-JP", "eucJP-ms": "EUC-JP",
       "CP51932": "EUC-JP", "UTF-8": "UTF-8", "ISO-2022-JP": "JIS", "CP50221": "JIS", "CP50220": "JIS"}
UCHARDET = {"SHIFT_JIS": "SJIS", "WINDOWS-31J": "SJIS", "EUC-JP": "EUC-JP", "UTF-8": "UTF-8", "ISO-2022-JP": "JIS"}


def main():
    tool, work = sys.argv[1], sys.argv[2]
    sample = sys.argv[sys.argv.index("--sample") + 1] if "--sample" in sys.argv else None
    os.makedirs(work, exist_ok=True)
    files = []  # (path, encoding, class, length)
    checked = differ = ours_only = 0
    all_pieces = pieces()
    for n, (cls, length, text) in enumerate(all_pieces):
        for encoding in ENCODINGS:
            ours = our_bytes(tool, encoding, text)
            ref = reference_bytes(encoding, text)
            if ours is None:
                continue
            if ref is None:
                ours_only += 1
            elif ref == ours:
                checked += 1
            else:
                differ += 1
            path = os.path.join(work, "%05d-%s.txt" % (n, encoding))
            with open(path, "wb") as f:
                f.write(ours)
            files.append((path, encoding, cls, length))
    paths = [f[0] for f in files]
    ours = guesses([tool, "detect"], paths)
    nkf = {k: NKF.get(v.split(" (")[0], v) for k, v in guesses(["nkf", "--guess"], paths).items()}
    uchardet = {k: UCHARDET.get(v.upper(), v) for k, v in guesses(["uchardet"], paths).items()}
    print("pieces: %d files; cross-checked against Python/iconv: %d agree, %d differ, %d only ours "
          "(JIS with NEC's characters)" % (len(files), checked, differ, ours_only))
    print("%-7s %-10s %6s %5s %8s %8s %9s" % ("encoding", "class", "length", "n", "ours", "nkf", "uchardet"))
    worse = 0
    for encoding in ENCODINGS:
        for cls in CLASSES:
            for length in LENGTHS:
                group = [f for f in files if f[1] == encoding and f[2] == cls and f[3] == length]
                if not group:
                    continue
                rate = lambda found: 100.0 * sum(1 for f in group if found.get(f[0]) == encoding) / len(group)
                o, k, u = rate(ours), rate(nkf), rate(uchardet)
                worse += o < k
                print("%-8s %-10s %6d %5d %7.1f%% %7.1f%% %8.1f%%" % (encoding, cls, length, len(group), o, k, u))
    print("classes where ours is below nkf: %d" % worse)
    if sample:
        # In UTF-8: every mostly-ASCII piece of 60 and 250 characters (the hardest, with a
        # word or two of Japanese), every tenth other piece of those lengths and every
        # twentieth of 1,000.
        with open(sample, "w", encoding="utf-8") as out:
            out.write("# Pieces of the detection corpus (bench/detection), one per record: a line\n"
                      "# \"@ CLASS LENGTH\" and the piece's text up to the next record.\n")
            for n, (cls, length, text) in enumerate(all_pieces):
                hard = cls == "ascii" and length <= 250
                if length == 5000 or (not hard and n % (10 if length < 1000 else 20)):
                    continue
                out.write("@ %s %d\n%s\n" % (cls, length, text.replace("\r", "")))


if __name__ == "__main__":
    main()
