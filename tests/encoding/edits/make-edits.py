#!/usr/bin/env python3
"""Writes the edit fixtures beside this script with Python's own codecs, as another program
writes them:
- for each encoding, a file (`NAME.file`) and the same text with an insertion at its start, in
  its middle and at its end (`NAME.EDIT.WHERE`); the texts and insertions are listed in
  ENCODINGS below (the tests read them from EDITS.txt);
- files of bad input (`bad-NAME.file`: cut, lone or odd units, a byte-order mark alone, NUL
  bytes, two encodings in one file, ISO-2022-JP with redundant escapes, more kinds of
  characters than a document has codes for) and each with an insertion at its start, before
  its marker and at its end (`bad-NAME.WHERE`): the file's own bytes around the insertion in
  the file's encoding (BAD below, listed in BAD.txt);
- two documents (a UTF-8 file and a CP932 one) written in each encoding Save As offers
  (`saved-DOC.TARGET`), with "?" for each character the target lacks (SAVES, listed in
  SAVES.txt with how many there are and the text the window then shows).
Run it again only to change them:
    tests/encoding/edits/make-edits.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT = "一行目 first line\r\n二行目：日本語のテキスト\r\n三行目 end"
MIDDLE = TEXT.index("日本語")
# name, Python codec, byte-order mark, insertions (name, text)
ENCODINGS = [
    ("utf8", "utf-8", b"", [("kanji", "追加ｶﾅ"), ("lacking", "😀é〜¢")]),
    ("utf8bom", "utf-8", b"\xef\xbb\xbf", [("kanji", "追加ｶﾅ"), ("lacking", "😀é〜¢")]),
    ("utf16le", "utf-16-le", b"", [("kanji", "追加ｶﾅ"), ("lacking", "😀é〜¢")]),
    ("utf16bebom", "utf-16-be", b"\xfe\xff", [("kanji", "追加ｶﾅ"), ("lacking", "😀é〜¢")]),
    ("eucjp", "euc_jp", b"", [("kanji", "追加ｶﾅ"), ("lacking", "〜¢é")]),
    ("jis", "iso2022_jp_ext", b"", [("kanji", "追加ｶﾅ"), ("lacking", "〜¢")]),
]
WHERE = [("start", 0), ("middle", MIDDLE), ("end", len(TEXT))]


def main():
    listing = []
    for name, codec, bom, edits in ENCODINGS:
        with open(os.path.join(HERE, name + ".file"), "wb") as f:
            f.write(bom + TEXT.encode(codec))
        for edit, inserted in edits:
            listing.append("%s %s %s" % (name, edit, inserted))
            for where, at in WHERE:
                edited = TEXT[:at] + inserted + TEXT[at:]
                with open(os.path.join(HERE, "%s.%s.%s" % (name, edit, where)), "wb") as f:
                    f.write(bom + edited.encode(codec))
    with open(os.path.join(HERE, "EDITS.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(listing) + "\n")
    write_bad()
    write_saves()


def utf8(text):
    return text.encode("utf-8", "surrogatepass")


def hangul_lines(first, count):
    """Hangul syllables from U+AC00 + first, forty to a line."""
    chars = [chr(0xAC00 + first + k) for k in range(count)]
    return "".join("".join(chars[k:k + 40]) + "\n" for k in range(0, count, 40))


# ISO-2022-JP written with redundant escapes (a second ESC ( B, a second ESC $ B): each line's
# bytes and its text. An edited line is written as Python writes it; the others keep theirs.
JIS_LINES = [
    (b"\x1b$BF|K\\\x1b(B abc\x1b(B\n", "日本 abc\n"),
    (b"\x1b$BCf\x1b$B8l\x1b(B\n", "中語\n"),
    (b"\x1b$BF|\x1b(B", "日"),
]

# name, the Open dialog's entry, the status bar's name, the codec of insertions, the file's
# bytes before and from the middle insertion (its marker starts the second part; "-" for
# none: the middle is the start), the insertion, whether the file opens with a message.
BAD = [
    ("utf8cut", "自動判別", "UTF-8", "utf-8", utf8("日本語の"), utf8("中テキスト") + b"\xe8\xaa", "中", "追加😀", 0),
    ("utf16lone", "自動判別", "UTF-16LE", "utf-16-le",
     b"\xff\xfe" + "日本\ud83d".encode("utf-16-le", "surrogatepass"), "中語".encode("utf-16-le"), "中", "追加😀", 0),
    ("utf16odd", "自動判別", "UTF-16BE", "utf-16-be",
     b"\xfe\xff" + "日本語".encode("utf-16-be"), "中".encode("utf-16-be") + b"A", "中", "追加😀", 0),
    ("utf8bomalone", "自動判別", "UTF-8 BOM", "utf-8", b"\xef\xbb\xbf", b"", "-", "追加😀", 0),
    ("utf16bomalone", "自動判別", "UTF-16LE", "utf-16-le", b"\xff\xfe", b"", "-", "追加😀", 0),
    ("utf8nul", "自動判別", "UTF-8", "utf-8", utf8("日本語\0"), utf8("中テキスト\0"), "中", "追加😀", 0),
    ("utf16nul", "自動判別", "UTF-16LE", "utf-16-le",
     b"\xff\xfe" + "日\0".encode("utf-16-le"), "中\0本".encode("utf-16-le"), "中", "追加😀", 0),
    ("mixedutf8", "UTF-8", "UTF-8", "utf-8", utf8("こんにちは UTF-8\n"), b"mid \x93\xfa\x96\x7b", "mid", "追加😀", 0),
    ("mixedsjis", "SJIS", "SJIS", "cp932", utf8("こんにちは UTF-8\n"), b"mid \x93\xfa\x96\x7b", "mid", "追加ｶﾅ", 0),
    ("jisescapes", "自動判別", "JIS", "iso2022_jp_ext", JIS_LINES[0][0], JIS_LINES[1][0] + JIS_LINES[2][0], "中",
     "追加ｶﾅ", 0),
    ("toomany", "自動判別", "SJIS", "cp932", utf8(hangul_lines(0, 1800)), utf8("mid:" + hangul_lines(1800, 1800)),
     "mid:", "追加ｶﾅ", 1),
]


def jis_edited(line, at, inserted):
    """The ISO-2022-JP file with `inserted` at character `at` of line `line`."""
    out = b""
    for k, (raw, text) in enumerate(JIS_LINES):
        if k == line:
            out += (text[:at] + inserted + text[at:]).encode("iso2022_jp_ext")
        else:
            out += raw
    return out


def write_bad():
    listing = []
    for name, choice, pane, codec, before, after, marker, inserted, notice in BAD:
        listing.append("\t".join([name, choice, pane, marker, inserted, str(notice)]))
        mark = {"utf-8": b"\xef\xbb\xbf", "utf-16-le": b"\xff\xfe", "utf-16-be": b"\xfe\xff"}.get(codec, b"")
        whole = before + after
        start = len(mark) if whole.startswith(mark) else 0
        edit = inserted.encode(codec)
        files = {
            "file": whole,
            "start": whole[:start] + edit + whole[start:],
            "middle": before + edit + after if marker != "-" else whole[:start] + edit + whole[start:],
            "end": whole + edit,
        }
        if name == "jisescapes":
            last = len(JIS_LINES) - 1
            files.update(start=jis_edited(0, 0, inserted), middle=jis_edited(1, 0, inserted),
                         end=jis_edited(last, len(JIS_LINES[last][1]), inserted))
        for where, data in files.items():
            with open(os.path.join(HERE, "bad-%s.%s" % (name, where)), "wb") as f:
                f.write(data)
    with open(os.path.join(HERE, "BAD.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(listing) + "\n")


# Two documents as a user has them open: a UTF-8 file and a CP932 one holding U+E000 (F040)
# and a pair of bytes that is no character (85 40). Each written in each encoding Save As
# offers: the text expected, with "?" for what the target cannot hold (for the CP932 file's
# 85 40 in every other encoding too) and CP932's ～ for 〜, which CP932 writes so (as iconv's
# CP932 does), and how many characters became "?".
UTF8_DOC = "😀é〜\ue000 end 😀\n"
CP932_DOC = "\ue000 end ?\r\n"
TARGETS = [
    ("sjis", "cp932", b""), ("utf8", "utf-8", b""), ("utf8bom", "utf-8", b"\xef\xbb\xbf"),
    ("utf16le", "utf-16-le", b"\xff\xfe"), ("utf16be", "utf-16-be", b"\xfe\xff"), ("eucjp", "euc_jp", b""),
    ("jis", "iso2022_jp_ext", b""),
]
SAVES = {
    ("utf8", "sjis"): ("??～\ue000 end ?\n", 3),
    ("utf8", "eucjp"): ("?é〜? end ?\n", 3),
    ("utf8", "jis"): ("?é〜? end ?\n", 3),
    ("cp932", "sjis"): (None, 0),
    ("cp932", "eucjp"): ("? end ?\r\n", 2),
    ("cp932", "jis"): ("? end ?\r\n", 2),
}


def shown(text):
    """The text as a window shows it (CR LF breaks), with its breaks written as \\r and \\n."""
    return text.replace("\r\n", "\n").replace("\n", "\\r\\n")


def write_saves():
    listing = []
    for doc, own, lost_elsewhere in (("utf8", UTF8_DOC, 0), ("cp932", CP932_DOC, 1)):
        for target, codec, mark in TARGETS:
            text, lost = SAVES.get((doc, target), (own, lost_elsewhere))
            if text is None:
                data, text = b"\xf0\x40 end \x85\x40\r\n", "\ue000 end \ufffd\r\n"
            else:
                data = mark + text.encode(codec)
            listing.append("\t".join([doc, target, str(lost), shown(text)]))
            with open(os.path.join(HERE, "saved-%s.%s" % (doc, target)), "wb") as f:
                f.write(data)
    with open(os.path.join(HERE, "SAVES.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(listing) + "\n")


if __name__ == "__main__":
    main()
