#!/usr/bin/env python3
"""Generates the index pages of the index pane and the appendix's category page:

  sys/002.sys        kana table (gojuon), links "RWJMSY-" + [hiragana katakana]
  sys/400.sys        pinyin syllables by initial letter, links "ZWPYSY-" + syllable
  sys/003.sys        Japanese radicals by stroke count, links "RWBSSY-" + radical code
  sys/418.sys        Chinese radicals by stroke count, links "ZWBSSY-" + radical code
  sys/501.sys-714.sys  Japanese radical character pages: page 500 + Kangxi radical number
  sys/751.sys-964.sys  Chinese radical character pages: page 750 + Kangxi radical number
  sys/965.sys-         Chinese pages of the simplified radical forms (讠 钅 ...), in radical order
  sys/999.sys        the Chinese table of hard-to-find characters
  ui/FULU.htm        the categories that the starter dictionary uses in `fenlei`

A radical code is the radical's character followed by the three characters that name its
page file, such as "氵585"; a variant form (氵 of 水) links to its radical's page under its own
character. The hard-to-find table's code is "难检字表999".

Japanese pages hold the JIS X 0208 kanji of kanjidic with their readings, placed by their
Adobe-Japan1 radical and residual strokes as Japanese dictionaries count them (Unihan's
kRSUnicode where that is missing). Chinese pages hold the GB 2312 characters (Unihan
kIRG_GSource G0) with their pinyin, placed by kRSUnicode. Characters under each radical are
ordered by residual strokes. The hard-to-find table lists the GB 2312 characters filed under
the six one-stroke radicals (一 丨 丶 丿 乙 亅), whose radical rarely shows, by total strokes.

Needs: apt-get install unicode-data kanjidic
Usage: tools/generators/index-pages.py installation
"""
import bz2
import collections
import os
import re
import sys
import unicodedata

UNIHAN = "/usr/share/unicode/Unihan_%s.txt.bz2"
CJK_RADICALS = "/usr/share/unicode/CJKRadicals.txt"
KANJIDIC = "/usr/share/edict/kanjidic"
STARTER = "build-sources/starter-dictionary.tsv"

JP_PAGE_BASE = 500
CN_PAGE_BASE = 750
CN_SIMPLIFIED_FIRST = 965
HARD_TO_FIND_PAGE = "999"
HARD_TO_FIND_CODE = "难检字表" + HARD_TO_FIND_PAGE

# Variant forms under which learners look radicals up; each must be filed in Unihan under its
# radical with no further strokes (or as a reduced form of it), which the generator checks.
VARIANT_FORMS = {
    9: "亻", 18: "刂", 47: "川", 61: "忄", 64: "扌", 66: "攵", 85: "氵氺",
    86: "灬", 87: "爫", 93: "牜", 94: "犭", 96: "王", 113: "礻", 122: "罒", 125: "耂",
    129: "肀", 140: "艹", 145: "衤", 146: "覀", 162: "辶", 170: "阝",
}

KANA_ROWS = [
    ("清音", ["あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの",
              "はひふへほ", "まみむめも", "や ゆ よ", "らりるれろ", "わ   を", "ん    "]),
    ("浊音、半浊音", ["がぎぐげご", "ざじずぜぞ", "だぢづでど", "ばびぶべぼ", "ぱぴぷぺぽ"]),
]

FULU_GROUPS = [
    ("基础", ["基础", "寒暄", "人称", "数字"]),
    ("词类", ["动词", "形容词", "形容动词", "副词"]),
    ("生活", ["饮食", "日用品", "服装", "家庭", "健康", "娱乐", "体育"]),
    ("社会", ["场所", "交通", "教育", "工作", "人物", "地名"]),
    ("自然与时间", ["自然", "动物", "时间"]),
    ("外来语", ["外来语"]),
]

INITIALS = "abcdefghjklmnopqrstwxyz"


def gbk_ok(text):
    try:
        text.encode("gbk")
        return all(ord(c) < 0x10000 for c in text)
    except UnicodeEncodeError:
        return False


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;")


def unihan(part, fields):
    values = collections.defaultdict(dict)
    with bz2.open(UNIHAN % part, "rt", encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) == 3 and cells[1] in fields:
                values[chr(int(cells[0][2:], 16))][cells[1]] = cells[2]
    return values


def read_radicals():
    """Radical number ("85", "149'") -> its unified ideograph."""
    radicals = {}
    with open(CJK_RADICALS, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            number, _, ideograph = [cell.strip() for cell in line.split(";")]
            radicals[number] = chr(int(ideograph, 16))
    return radicals


def read_kanjidic():
    """JIS X 0208 kanji -> (total strokes, readings)."""
    kanji = {}
    with open(KANJIDIC, encoding="euc-jp") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.split()
            strokes = next(int(x[1:]) for x in fields if re.fullmatch(r"S\d+", x))
            readings = []
            for field in fields[1:]:
                if field.startswith("{") or field == "T1" or field == "T2":
                    break
                if re.fullmatch(r"[\u3041-\u30ff.\-]+", field):
                    reading = field.replace(".", "").replace("-", "")
                    if reading and reading not in readings and gbk_ok(reading):
                        readings.append(reading)
            kanji[fields[0]] = (strokes, readings[:4])
    return kanji


def rs_unicode(value):
    """First kRSUnicode value -> (radical "85" or "149'", residual strokes)."""
    radical, residual = value.split()[0].split(".")
    return radical, int(residual)


def rs_adobe(value):
    """Canonical Adobe-Japan1 value "C+1410+85.3.6" -> (radical, residual)."""
    for item in value.split():
        kind, _, rs = item.split("+")
        if kind == "C":
            radical, _, residual = rs.split(".")
            return radical, int(residual)
    return None


def first_strokes(value):
    return int(value.split()[0])


def pinyin_of(value):
    reading = value.split()[0] if value else ""
    return reading if gbk_ok(reading) else ""


def toneless(reading):
    """hǎi -> hai, lǜ -> lü: tone marks go, the diaeresis of ü stays."""
    decomposed = unicodedata.normalize("NFD", reading).replace("u\u0308", "ü")
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def write(root, relative, text):
    assert gbk_ok(text), relative
    with open(os.path.join(root, relative), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def stroke_groups(items):
    """Paragraphs of links grouped by a stroke number: items are (number, html)."""
    groups = collections.OrderedDict()
    for number, html in sorted(items, key=lambda item: item[0]):
        groups.setdefault(number, []).append(html)
    return groups


def grid(links, japanese):
    inner = "".join(links)
    if japanese:
        return '<p class="ix-grid"><font face="MS Gothic"><span lang="JA">%s</span></font></p>\n' % inner
    return '<p class="ix-grid"><span lang="ZH-CN">%s</span></p>\n' % inner


def link(command, text, title=""):
    attribute = ' title="%s"' % escape(title) if title else ""
    return '<a href="|%s"%s>%s</a>' % (escape(command), attribute, escape(text))


def character_page(back, back_text, heading, hint, groups, word, japanese, readings):
    out = ['<p class="ix-nav">%s</p>\n' % link(back, back_text), "<h3>%s</h3>\n" % heading,
           '<p class="hint">%s</p>\n' % hint]
    for number, chars in groups.items():
        out.append('<p class="ix-group">%d画</p>\n' % number)
        out.append(grid([link(word + c, c, readings.get(c, "")) for c in chars], japanese))
    return "".join(out)


def radical_index(title, hint, word, entries, japanese, extra=""):
    """entries: (strokes, radical char, page name, radical name for the tooltip)."""
    out = ["<h3>%s</h3>\n" % title, '<p class="hint">%s</p>\n' % hint, extra]
    groups = collections.OrderedDict()
    for strokes, char, page, name in sorted(entries, key=lambda e: (e[0], e[2], e[1])):
        groups.setdefault(strokes, []).append(link(word + char + page, char, name))
    for strokes, links in groups.items():
        out.append('<p class="ix-group">%d画</p>\n' % strokes)
        out.append(grid(links, japanese))
    return "".join(out)


def kana_index():
    out = ["<h3>日文假名索引</h3>\n",
           '<p class="hint">点击假名，列出以该假名（平假名或片假名）开头的词条。</p>\n']
    for heading, rows in KANA_ROWS:
        out.append('<p class="ix-group">%s</p>\n<table class="ix-kana">\n' % heading)
        for row in rows:
            cells = []
            for hira in row:
                if hira == " ":
                    cells.append("<td></td>")
                    continue
                kata = chr(ord(hira) + 0x60)
                # Voiced katakana are stored as box-drawing characters: the pattern names
                # the stored one, the cell shows the katakana.
                from_store = STORE_FORM.get(kata, kata)
                pattern = "[%s%s]" % (hira, from_store)
                cells.append("<td>%s</td>" % ('<a href="|RWJMSY-%s"><font face="MS Gothic"><span lang="JA">'
                                               '%s<small>%s</small></span></font></a>' % (pattern, hira, kata)))
            out.append("<tr>%s</tr>\n" % "".join(cells))
        out.append("</table>\n")
    out.append('<p class="ix-group">其他</p>\n<table class="ix-kana">\n<tr><td>%s</td></tr>\n</table>\n'
               % '<a href="|RWJMSY-[ヴ┌]"><font face="MS Gothic"><span lang="JA">ヴ</span></font></a>')
    return "".join(out)


# The 26 voiced and semi-voiced katakana and their store characters.
STORE_FORM = dict(zip("ヴガギグゲゴザジズゼゾダヂヅデドパピプペポバビブベボ",
                      "┌┍┎┏┐┑┒┓┬┭┮┯┰┱┲┳┼┽┾┿╀╁╂╄╅╆"))


def pinyin_index(syllables):
    out = ["<h3>中文拼音索引</h3>\n",
           '<p class="hint">点击音节，列出以该音节开头的词条（拼音不标声调）。</p>\n']
    for letter in INITIALS:
        members = sorted(s for s in syllables if s[0] == letter)
        if not members:
            continue
        # The letter leads to every word it begins; where it is a syllable itself, the
        # syllable's link does.
        heading = letter.upper() if letter in members else link("ZWPYSY-" + letter, letter.upper())
        out.append('<p class="ix-group">%s</p>\n' % heading)
        links = []
        for syllable in members:
            # ü is typed as ü or v: the pattern takes either.
            pattern = syllable.replace("ü", "[üv]")
            links.append(link("ZWPYSY-" + pattern, syllable))
        out.append('<p class="ix-syl">%s</p>\n' % "".join(links))
    return "".join(out)


def fulu(root):
    counts = collections.Counter()
    with open(os.path.join(root, STARTER), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            counts.update(cells[8].split())
    listed = [token for _, tokens in FULU_GROUPS for token in tokens]
    unused = [token for token in listed if token not in counts]
    assert not unused, "categories no entry uses: %s" % unused
    groups = list(FULU_GROUPS)
    others = sorted(token for token in counts if token not in listed)
    if others:
        groups.append(("其他", others))
    out = ['<meta http-equiv="Content-Type" content="text/html; charset=gbk">\n',
           "<h2>附录：词条分类</h2>\n",
           '<p class="hint">点击分类，列出该分类的全部词条。分类名按包含关系查找，'
           "例如“动词”也会列出“形容动词”的词条。</p>\n"]
    for heading, tokens in groups:
        out.append("<h3>%s</h3>\n" % heading)
        out.append('<p class="fulu-cats">%s</p>\n' % "".join(
            link("JS-" + token, token) for token in tokens))
    return "".join(out)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "installation"
    sysdir = os.path.join(root, "sys")
    radicals = read_radicals()
    strokes = unihan("IRGSources", {"kTotalStrokes", "kIRG_GSource", "kRSUnicode"})
    rs_extra = unihan("RadicalStrokeCounts", {"kRSAdobe_Japan1_6"})
    readings = unihan("Readings", {"kMandarin"})
    kanji = read_kanjidic()

    # Radical pages of an earlier run that this one may not write again.
    for name in os.listdir(sysdir):
        number = name[:-4]
        if name.endswith(".sys") and number.isdigit() and len(number) == 3 and (
                JP_PAGE_BASE < int(number) <= JP_PAGE_BASE + 214 or CN_PAGE_BASE < int(number) <= 999):
            os.remove(os.path.join(sysdir, name))

    def total(char):
        return first_strokes(strokes[char]["kTotalStrokes"])

    def rs(char):
        return rs_unicode(strokes[char]["kRSUnicode"])

    for number, forms in VARIANT_FORMS.items():
        for form in forms:
            radical, residual = rs(form)
            assert radical.rstrip("'") == str(number) and residual <= 0, (form, radical, residual)
    kangxi = [str(n) for n in range(1, 215)]
    simplified = sorted((r for r in radicals if r.endswith("'")), key=lambda r: int(r[:-1]))

    # Japanese: kanjidic kanji by their Japanese radical.
    jp_pages = collections.defaultdict(list)
    jp_readings = {}
    for char, (total_strokes, kana) in kanji.items():
        placed = rs_adobe(rs_extra.get(char, {}).get("kRSAdobe_Japan1_6", "")) \
            if char in rs_extra else None
        radical, residual = placed if placed else rs(char)
        jp_pages[radical.rstrip("'")].append((residual, char))
        jp_readings[char] = "、".join(kana)
    jp_entries = []
    for number in kangxi:
        page = "%03d" % (JP_PAGE_BASE + int(number))
        main_form = radicals[number]
        # A radical that is no JIS kanji still shows itself on its page.
        if main_form not in kanji and gbk_ok(main_form):
            jp_pages[number].append((0, main_form))
        assert jp_pages[number], number
        forms = VARIANT_FORMS.get(int(number), "")
        heading = main_form + "部" + ("（%s）" % " ".join(forms) if forms else "")
        groups = stroke_groups([(r, c) for r, c in sorted(jp_pages[number], key=lambda x: (x[0], ord(x[1])))])
        write(root, os.path.join("sys", page + ".sys"), character_page(
            "FH-RWBSSY", "[返回部首表]", heading, "按部首以外的笔画数排列；点击汉字，列出以它开头的词条。",
            groups, "RWBSSZY-", True, jp_readings))
        name = main_form + "部"
        jp_entries.append((total(main_form), main_form, page, name))
        for form in forms:
            jp_entries.append((total(form), form, page, name))
    write(root, "sys/003.sys", radical_index(
        "日文部首索引", "部首按笔画数排列；点击部首，列出该部的汉字。", "RWBSSY-", jp_entries, True))

    # Chinese: GB 2312 characters by their radical, simplified forms on pages of their own.
    gb2312 = [c for c, v in strokes.items() if v.get("kIRG_GSource", "").startswith("G0-")]
    gb2312_set = set(gb2312)
    cn_pages = collections.defaultdict(list)
    for char in gb2312:
        radical, residual = rs(char)
        cn_pages[radical].append((residual, char))
    cn_readings = {c: pinyin_of(readings.get(c, {}).get("kMandarin", "")) for c in strokes}
    # A simplified form under which GB 2312 files no character (丬) is listed as a variant
    # form of its radical instead of having an empty page.
    cn_variants = dict(VARIANT_FORMS)
    for radical in [r for r in simplified if not cn_pages[r]]:
        simplified.remove(radical)
        number = int(radical[:-1])
        if radicals[radical] not in cn_variants.get(number, ""):
            cn_variants[number] = cn_variants.get(number, "") + radicals[radical]
    page_of = {n: "%03d" % (CN_PAGE_BASE + int(n)) for n in kangxi}
    page_of.update({r: "%03d" % (CN_SIMPLIFIED_FIRST + i) for i, r in enumerate(simplified)})
    assert max(int(p) for p in page_of.values()) < int(HARD_TO_FIND_PAGE)
    cn_entries = []
    for radical in kangxi + simplified:
        page = page_of[radical]
        main_form = radicals[radical]
        if main_form not in gb2312_set and gbk_ok(main_form):
            cn_pages[radical].append((0, main_form))
        assert cn_pages[radical], radical
        forms = cn_variants.get(int(radical), "") if not radical.endswith("'") else ""
        heading = main_form + "部" + ("（%s）" % " ".join(forms) if forms else "")
        groups = stroke_groups(sorted(cn_pages[radical], key=lambda x: (x[0], ord(x[1]))))
        write(root, os.path.join("sys", page + ".sys"), character_page(
            "FH-ZWBSSY", "[返回部首表]", heading, "按部首以外的笔画数排列；点击汉字，列出以它开头的词条。",
            groups, "ZWBSSZY-", False, cn_readings))
        name = main_form + "部"
        cn_entries.append((total(main_form), main_form, page, name))
        for form in forms:
            cn_entries.append((total(form), form, page, name))
    hard = sorted((total(c), c) for c in gb2312 if rs(c)[0] in {"1", "2", "3", "4", "5", "6"} and rs(c)[1] > 0)
    hard_groups = stroke_groups(sorted(hard, key=lambda x: (x[0], ord(x[1]))))
    write(root, "sys/%s.sys" % HARD_TO_FIND_PAGE, character_page(
        "FH-ZWBSSY", "[返回部首表]", "难检字表",
        "部首不易辨认的字，按总笔画数排列；点击汉字，列出以它开头的词条。",
        hard_groups, "ZWBSSZY-", False, cn_readings))
    extra = '<p class="ix-nav">%s</p>\n' % link("ZWBSSY-" + HARD_TO_FIND_CODE, "难检字表（部首不易辨认的字）")
    write(root, "sys/418.sys", radical_index(
        "中文部首索引", "部首按笔画数排列；点击部首，列出该部的汉字。", "ZWBSSY-", cn_entries, False, extra))

    # Pinyin syllables of the GB 2312 characters, without tones.
    syllables = set()
    for char in gb2312:
        for reading in readings.get(char, {}).get("kMandarin", "").split():
            syllable = toneless(reading)
            if re.fullmatch(r"[a-zü]+", syllable) and syllable[0] in INITIALS and syllable not in ("m", "n", "ng", "hm", "hng"):
                syllables.add(syllable)
    write(root, "sys/400.sys", pinyin_index(syllables))
    write(root, "sys/002.sys", kana_index())
    write(root, "ui/FULU.htm", fulu(root))
    print("JP pages %d, CN pages %d, hard-to-find %d, syllables %d"
          % (len(kangxi), len(kangxi) + len(simplified), len(hard), len(syllables)))


if __name__ == "__main__":
    main()
