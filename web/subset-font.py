#!/usr/bin/python3
"""Cuts the web build's fonts down to the characters it shows, so the page's download stays small.

Noto Sans CJK SC is the main font, in three cuts. The first, which the page loads before the game
starts, has printable ASCII, Latin-1, the pinyin letters with tone marks, common punctuation, every
character of the engine's and game's own texts and of the category names, and those of the first
levels a new player meets. The page fetches the other two in the background, in this order: the
characters of the other levels and of the rest of the ranges below, then the rest of the pinyin
dictionary's characters of GB2312 (the common ones, which the pinyin keyboard offers first). The
characters Noto lacks (the dotless ı of toned pinyin, a few symbols) come from DejaVu Sans, cut down
to just those, as the desktop build falls back to it too: those of the first cut with it, the
others in the background after the levels' cut.

    subset-font.py OUT.otf LEVELS_OUT.otf MORE_OUT.otf FALLBACK_OUT.ttf FALLBACK_MORE_OUT.ttf FONT.ttc
                   FALLBACK.ttf DICTIONARY LEVEL_FOLDER FIRST_LEVELS SOURCE_FOLDER...
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = {".json", ".csv", ".txt", ".cpp", ".h", ".md"}
PINYIN_VOWELS = "āēīōū"
FIRST_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x1CD, 0x1DC), (0x2000, 0x206F), (0x3000, 0x303F), (0xFF01, 0xFF5E)]
LATER_RANGES = [(0x100, 0x17F), (0xFF5F, 0xFFEF)]


def in_gb2312(char):
    try:
        char.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def range_characters(ranges):
    return {chr(c) for low, high in ranges for c in range(low, high + 1)}


def text_characters(paths):
    """The characters past ASCII of the text files among `paths` (files or folders)."""
    chars = set()
    for path in paths:
        path = pathlib.Path(path)
        for file in [path] if path.is_file() else path.rglob("*"):
            if file.suffix in TEXT_SUFFIXES and file.is_file() and "node_modules" not in file.parts:
                chars.update(c for c in file.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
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
    # The web build draws text with FreeType alone (no shaping): the layout tables and the glyphs only
    # they reach (vertical and other alternate forms) would be downloaded for nothing.
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(out)
    print(f"subset font: {len(chars)} characters asked, {len(font.getGlyphOrder())} glyphs, "
          f"{pathlib.Path(out).stat().st_size / 1e6:.2f} MB: {out}")


def main():
    (out, levels_out, more_out, fallback_out, fallback_more_out, collection, fallback, dictionary, level_folder,
     first_levels, *folders) = sys.argv[1:]
    levels = sorted(p for p in pathlib.Path(level_folder).iterdir() if p.suffix in TEXT_SUFFIXES)
    first = (range_characters(FIRST_RANGES) | set(PINYIN_VOWELS) | text_characters(folders) |
             text_characters(levels[:int(first_levels)]))
    later_levels = (text_characters(levels) | range_characters(LATER_RANGES)) - first
    more = dictionary_characters(dictionary) - first - later_levels

    def noto():
        return next(f for f in TTCollection(collection).fonts if f["name"].getDebugName(4) == "Noto Sans CJK SC")

    cmap = noto().getBestCmap()
    lacking = {c for c in first | later_levels | more if ord(c) not in cmap}
    cut(noto(), first, out)
    cut(noto(), later_levels, levels_out)
    cut(noto(), more, more_out)
    cut(TTFont(fallback), lacking & first, fallback_out)
    cut(TTFont(fallback), lacking - first, fallback_more_out)


if __name__ == "__main__":
    main()
