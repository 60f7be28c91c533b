#!/usr/bin/env python3
"""Writes the edit fixtures beside this script with Python's own codecs: for each encoding, a
file (`NAME.file`) and the same text with an insertion at its start, in its middle and at its
end (`NAME.EDIT.WHERE`), as another program writes them. The files' texts and insertions are
listed in EDITS below (the test reads them from EDITS.txt). Run it again only to change them:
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


if __name__ == "__main__":
    main()
