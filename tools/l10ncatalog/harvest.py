#!/usr/bin/env python3
"""Collects the texts that screen descriptions quote beside a catalogue key.

    harvest.py --catalog l10n/catalog --docs DOC.md ... > candidates.json

For every key of the data files it lists each quoted text, per language,
found beside a mention of the key ("key", `key`, `L10n.Ns.member`, or the
bare key after the word "key"):

  * prose:  key ("Text")   key "Text"   key, English "Text", Russian "…", Kazakh "…"
            "Text" (key "k")
  * tables whose header names the English, Russian or Kazakh column
    (or "Title en / kk / ru"), in rows that mention exactly one key.

The result is reviewed by hand before texts go into the supplement file:
a mention may quote an image name, a neighbouring key's text, or a
rendered example instead of the message itself.
"""

import argparse
import json
import os
import re

ACCESSOR = r"`L10n\.((?:[A-Z][A-Za-z0-9]*\.)+[A-Za-z_][A-Za-z0-9_]*)(?:\([^)`]*\))?`"
PLAIN = r"[`\"]([a-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)+)[`\"]"
BARE = r"\bkeys? ([a-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)+)\b"
MENTION_RE = re.compile("%s|%s|%s" % (ACCESSOR, PLAIN, BARE))
SYMBOLIC_RE = re.compile(r"^[a-z0-9]+(?:\.[A-Za-z0-9_]+)+$")
LANG_WORDS = {"english": "en", "en": "en", "russian": "ru", "ru": "ru",
              "kazakh": "kk", "kk": "kk"}
# right after a mention: ("Text" …)  or  "Text"  or  : "Text"
FIRST_RE = re.compile(r"^(?:\)?,?\s*\(\s*(?:English:?\s*)?|\s*:\s*|\s+|,\s*|\s*\|\s*(?=\"[^\"]+\"\s*\|))\"([^\"]+)\"")
TAGGED_RE = re.compile(r"\b(?:in )?(English|Russian|Kazakh)\b(?: text)?:?\s*\"([^\"]+)\"")
BEFORE_RE = re.compile(r"\"([^\"]+)\"\s*\((?:key\s*)?$")


def accessor_to_key(path):
    parts = path.split(".")
    return ".".join([p[0].lower() + p[1:] for p in parts[:-1]] + [parts[-1]])


def mentions(line, known):
    for m in MENTION_RE.finditer(line):
        key = accessor_to_key(m.group(1)) if m.group(1) else (m.group(2) or m.group(3))
        if key in known:
            yield key, m


def add(found, key, lang, text, where):
    if SYMBOLIC_RE.match(text) or text == key:
        return
    found.setdefault(key, {}).setdefault(lang, {}).setdefault(text, []).append(where)


def harvest_prose(line, known, found, where):
    ms = list(mentions(line, known))
    for i, (key, m) in enumerate(ms):
        end = ms[i + 1][1].start() if i + 1 < len(ms) else len(line)
        segment = line[m.end():end]
        first = FIRST_RE.match(segment)
        if first:
            add(found, key, "en", first.group(1), where)
        for t in TAGGED_RE.finditer(segment):
            add(found, key, LANG_WORDS[t.group(1).lower()], t.group(2), where)
        before = BEFORE_RE.search(line[:m.start()])
        if before and not first:
            add(found, key, "en", before.group(1), where)


def split_row(line):
    cells = line.strip().strip("|").split(" | ")
    return [c.strip() for c in cells]


def header_langs(header):
    cols = {}
    for i, cell in enumerate(split_row(header)):
        low = cell.lower().strip("` ")
        if re.search(r"\ben\s*/\s*kk\s*/\s*ru\b", low):
            cols[i] = ["en", "kk", "ru"]
            continue
        word = re.sub(r"\s*text$", "", low)
        if word in LANG_WORDS:
            cols[i] = [LANG_WORDS[word]]
    return cols


def harvest_table(rows, known, found, path):
    header_no, header = rows[0]
    cols = header_langs(header)
    if not cols:
        return
    for number, line in rows[2:]:
        keys = {k for k, _ in mentions(line, known)}
        if len(keys) != 1:
            continue
        key = keys.pop()
        cells = split_row(line)
        where = "%s:%d" % (path, number)
        for i, langs in cols.items():
            if i >= len(cells):
                continue
            texts = re.findall(r"\"([^\"]*)\"", cells[i])
            if len(langs) == 1 and len(texts) == 1 and cells[i].startswith('"') \
                    and cells[i].endswith('"'):
                add(found, key, langs[0], texts[0], where)
            elif len(langs) == 3 and len(texts) == 3:
                for lang, text in zip(langs, texts):
                    add(found, key, lang, text, where)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--catalog", required=True)
    ap.add_argument("--docs", nargs="+", required=True)
    args = ap.parse_args()

    known = set()
    for name in os.listdir(args.catalog):
        if name.endswith(".json"):
            with open(os.path.join(args.catalog, name), encoding="utf-8") as f:
                known.update(e["key"] for e in json.load(f)["keys"])

    found = {}
    for path in args.docs:
        base = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        table = []
        for number, line in enumerate(lines, 1):
            if line.startswith("|"):
                table.append((number, line))
                harvest_prose(line, known, found, "%s:%d" % (base, number))
                continue
            if table:
                harvest_table(table, known, found, base)
                table = []
            harvest_prose(line, known, found, "%s:%d" % (base, number))
        if table:
            harvest_table(table, known, found, base)
    print(json.dumps(dict(sorted(found.items())), ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
