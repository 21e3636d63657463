#!/usr/bin/env python3
"""Generates the character-form tables sys/413.sys (Chinese simplified forms) and
sys/414.sys (Japanese forms), position-parallel, from Debian's kanjidic and OpenCC data.

A pair (simplified, Japanese) is made for every JIS kanji whose simplified Chinese form
differs from it (JIS X 0208 from kanjidic, then every character that Unihan gives a
Japanese reading). A pair is left out when the simplified form is itself an ordinary Japanese
character with a meaning of its own (机, 干, 面, 后 ...), since converting it would change
Japanese text. Every character stands once in its table, and no character is both a source
and a target, so replacing pair after pair gives the same result as one pass over a map.

Needs: apt-get install kanjidic unicode-data opencc libopencc-data
Usage: tools/generators/character-tables.py installation/sys
"""
import os
import subprocess
import sys

KANJIDIC = "/usr/share/edict/kanjidic"
UNIHAN_READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"


def read_kanjidic():
    """JIS kanji with a frequency rank (lower = more common; unranked last)."""
    kanji = {}
    with open(KANJIDIC, encoding="euc-jp") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.split()
            char = fields[0]
            rank = 10000
            for field in fields[1:]:
                if field.startswith("F") and field[1:].isdigit():
                    rank = int(field[1:])
            kanji[char] = rank
    return kanji


def add_unihan_japanese(kanji):
    """Characters outside JIS X 0208 that Unihan gives a Japanese reading, ranked last."""
    import bz2
    with bz2.open(UNIHAN_READINGS, "rt", encoding="utf-8") as f:
        for line in f:
            parts = line.split("\t")
            if len(parts) < 3 or parts[1] not in ("kJapaneseOn", "kJapaneseKun"):
                continue
            char = chr(int(parts[0][2:], 16))
            kanji.setdefault(char, 20000 + ord(char))


def opencc(config, chars):
    text = "\n".join(chars) + "\n"
    out = subprocess.run(["opencc", "-c", config], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")[: len(chars)]
    return dict(zip(chars, lines))


def gbk_ok(char):
    try:
        char.encode("gbk")
        return len(char) == 1 and ord(char) < 0x10000
    except UnicodeEncodeError:
        return False


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "installation/sys"
    kanji = read_kanjidic()
    add_unihan_japanese(kanji)
    japanese = sorted(kanji, key=lambda c: (kanji[c], ord(c)))
    traditional = opencc("jp2t.json", japanese)
    simplified = opencc("t2s.json", [traditional[j] for j in japanese])
    # What a candidate simplified character is in Japanese when taken by itself.
    as_japanese = opencc("t2jp.json", sorted(set(simplified.values())))

    pairs = []
    used_sources, used_targets = set(), set()
    for j in japanese:  # most common first, so a shared simplified form goes to it
        s = simplified.get(traditional[j], "")
        if len(s) != 1 or s == j or not gbk_ok(s) or not gbk_ok(j):
            continue
        if s in kanji and as_japanese.get(s) == s:
            continue  # an ordinary Japanese character of its own
        if s in used_sources or j in used_targets:
            continue
        pairs.append((s, j))
        used_sources.add(s)
        used_targets.add(j)
    # No character may be both a source and a target.
    both = used_sources & used_targets
    pairs = [(s, j) for s, j in pairs if s not in both and j not in both]
    pairs.sort(key=lambda p: ord(p[0]))

    chinese = "".join(s for s, _ in pairs)
    japanese_forms = "".join(j for _, j in pairs)
    for name, text in (("413.sys", chinese), ("414.sys", japanese_forms)):
        with open(os.path.join(target, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    print(f"{len(pairs)} pairs written to {target}")


if __name__ == "__main__":
    main()
