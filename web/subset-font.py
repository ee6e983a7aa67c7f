#!/usr/bin/python3
"""Cuts the web build's fonts down to the characters it shows, so the page's download stays small.

Noto Sans CJK SC is the main font, in two cuts: the first (which the page loads before the game
starts) has printable ASCII, Latin-1, the pinyin letters with tone marks, common punctuation and every
character of the content sources and of the engine's and game's own texts; the second (which the page
fetches in the background) the rest of the pinyin dictionary's characters of GB2312 (the common ones,
which the pinyin keyboard offers first). The characters Noto lacks (the dotless ı of toned pinyin, a
few symbols) come from DejaVu Sans, cut down to just those, as the desktop build falls back to it too.

    subset-font.py OUT.otf MORE_OUT.otf FALLBACK_OUT.ttf FONT.ttc FALLBACK.ttf DICTIONARY SOURCE_FOLDER...
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {".json", ".csv", ".txt", ".cpp", ".h", ".md"}
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x17F), (0x1CD, 0x1DC), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF00, 0xFFEF)]


def in_gb2312(char):
    try:
        char.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def shown_characters(folders):
    """The characters of the ranges and of the sources' texts."""
    chars = {chr(c) for low, high in RANGES for c in range(low, high + 1)}
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file() and "node_modules" not in path.parts:
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
    return chars


def dictionary_characters(dictionary):
    chars = set()
    for line in pathlib.Path(dictionary).read_text(encoding="utf-8").splitlines():
        char = line.split("=", 1)[0]
        if len(char) == 1 and in_gb2312(char):
            chars.add(char)
    return chars


def cut(font, chars, out):
    """Saves `font` cut down to those of `chars` it has."""
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(out)
    print(f"subset font: {len(chars)} characters asked, {len(font.getGlyphOrder())} glyphs, "
          f"{pathlib.Path(out).stat().st_size / 1e6:.2f} MB: {out}")


def main():
    out, more_out, fallback_out, collection, fallback, dictionary, *folders = sys.argv[1:]
    first = shown_characters(folders)
    more = dictionary_characters(dictionary) - first

    def noto():
        return next(f for f in TTCollection(collection).fonts if f["name"].getDebugName(4) == "Noto Sans CJK SC")

    cmap = noto().getBestCmap()
    lacking = {c for c in first | more if ord(c) not in cmap}
    cut(noto(), first, out)
    cut(noto(), more, more_out)
    cut(TTFont(fallback), lacking, fallback_out)


if __name__ == "__main__":
    main()
