#!/usr/bin/env python3
"""Builds the catalogue data files (l10n/catalog/<domain>.json) from the
catalogue documents.

    extract.py --docs DOC.md [DOC.md ...] --out l10n/catalog
               [--supplement tools/l10ncatalog/supplement.json]
               [--report report.json]

The documents list every key with its parameters and English text, and for
some keys the Kazakh and Russian texts, in three layouts:

  * table rows:  | `accessor` | "key" | "English" | `p` (text), ... |
  * key lists:   - "key" (`p`: text): "English"  /  en "…", kk "…", ru "…"
                 - "key" (p: text): "English"; Russian "…"; Kazakh "…"
  * member lists under a namespace heading
                 **`L10n.Ns`**, key prefix "ns.":
                 - without a quoted text: `a`, `b`.
                 - `member` (`p`, text): "English"; Russian "…"

The data files are the source of truth: texts already in them are kept where
the documents give none, so hand-written translations survive a rerun. The
supplement file holds texts written by hand where the documents describe a
text instead of quoting it (or give none): {"key": {"en": …, "kk": …, "ru": …}}.
A text the documents quote wins over the supplement and the data file.
"""

import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msgsyntax  # noqa: E402

HEADING_RE = re.compile(r"^# (?:\S+ )?[\d.]*:? ?(.*)$")
DOMAIN_ROW_RE = re.compile(r'^\| "([a-zA-Z]+)" \| `L10n\.\w+` \| (\d+) \|')
KEY_RE = r"[a-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)+"
TABLE_ROW_RE = re.compile(r'^\| `([^`]*)` \| "(' + KEY_RE + r')" \| (.*) \| ([^|]*) \|\s*$')
LIST_ROW_RE = re.compile(r'^- "(' + KEY_RE + r')"(?: \(([^)]*)\))?: (.*)$')
NS_HEAD_RE = re.compile(r'^\*\*`L10n\.([A-Za-z0-9.]+)`\*\*, key prefix "([^"]+)":\s*$')
MEMBER_ROW_RE = re.compile(r'^- `([A-Za-z_][A-Za-z0-9_]*)`(?: \(([^)]*)\))?: (.*)$')
UNQUOTED_RE = re.compile(r"^- without a quoted text: (.*)\.\s*$")
MEMBER_TABLE_RE = re.compile(r'^\| `([A-Za-z_][A-Za-z0-9_]*)` \| (—|[^|"]*) \| ("[^|]*") \|\s*$')
MEMBER_PAIRS_RE = re.compile(r'^\| `([A-Za-z_]\w*)` \| ("[^|]*") \| `([A-Za-z_]\w*)` \| ("[^|]*") \|\s*$')
LANG_TAGS = {"en": "en", "kk": "kk", "ru": "ru", "Russian": "ru", "Kazakh": "kk",
             "English": "en"}


def parse_params(text):
    """Reads a parameter list in any of the documents' three spellings."""
    if text is None or not text.strip():
        return []
    text = text.replace("`", "")
    params = []
    # "a (text), b (number)"
    for m in re.finditer(r"([A-Za-z_]\w*) \((text|number)\)", text):
        params.append((m.group(1), m.group(2)))
    if params:
        return params
    # "a: text, b: number"
    for m in re.finditer(r"([A-Za-z_]\w*): (text|number)", text):
        params.append((m.group(1), m.group(2)))
    if params:
        return params
    # "a, text, b, number"
    tokens = [t.strip() for t in text.split(",")]
    if len(tokens) % 2 == 0 and all(tokens[i + 1] in ("text", "number")
                                   for i in range(0, len(tokens), 2)):
        return [(tokens[i], tokens[i + 1]) for i in range(0, len(tokens), 2)]
    raise ValueError("unreadable parameters: %r" % text)


def unescape(text):
    return text.replace("\\n", "\n")


def parse_texts(rest):
    """Reads '"en"', 'en "…", kk "…", ru "…"' or '"en"; Russian "…"; Kazakh "…"'.

    Returns (texts, leftover): texts maps language to text; leftover is the
    part of the line that is not a quoted text (a remark, or a description
    when the text is not quoted at all)."""
    texts = {}
    pos = 0
    lang = "en"
    first = True
    while True:
        m = re.match(r"(?:(en|kk|ru|Russian|Kazakh|English) )?\"", rest[pos:])
        if not m or (not first and m.group(1) is None):
            break
        if m.group(1):
            lang = LANG_TAGS[m.group(1)]
        start = pos + m.end()
        end = _closing_quote(rest, start)
        if end is None:
            break
        if '"' in rest[start:end]:
            # pieces joined by prose: a description, not one quoted text
            return {}, rest.strip()
        texts[lang] = unescape(rest[start:end])
        pos = end + 1
        first = False
        sep = re.match(r"(?:, |; )(?=(?:en|kk|ru|Russian|Kazakh|English) \")", rest[pos:])
        if not sep:
            break
        pos += sep.end()
    return texts, rest[pos:].strip()


def _closing_quote(rest, start):
    """The quote that ends a text: one followed by the end of the line, a
    separator before the next language, or a remark in parentheses."""
    follow = re.compile(r'(?:$|[;,] (?:en|kk|ru|Russian|Kazakh|English) "|; |\s+\(|\.\s*$|\. [`A-Z]| — `)')
    i = rest.find('"', start)
    while i != -1:
        if follow.match(rest, i + 1):
            return i
        i = rest.find('"', i + 1)
    return None


class Catalogue:
    def __init__(self):
        self.rows = {}
        self.notes = []

    def add(self, key, params, texts, leftover, where):
        row = self.rows.setdefault(key, {"params": None, "texts": {}, "where": where,
                                         "remarks": []})
        if params:
            if row["params"] and row["params"] != params:
                self.notes.append("%s: parameters differ: %s vs %s"
                                  % (key, row["params"], params))
            row["params"] = params
        for lang, text in texts.items():
            old = row["texts"].get(lang)
            if old is not None and old != text:
                self.notes.append("%s: two %s texts: %r vs %r" % (key, lang, old, text))
            row["texts"][lang] = text
        if leftover:
            row["remarks"].append(leftover)


def catalogue_sections(lines):
    """Yields (heading, line number, line) of the catalogue sections."""
    heading = None
    for number, line in enumerate(lines, 1):
        if line.startswith("# "):
            title = line[2:].strip()
            tail = title.split(":", 1)[-1].strip()
            is_catalogue = tail.startswith("Catalogue") or " texts" in tail
            heading = title if is_catalogue else None
            continue
        if heading:
            yield heading, number, line


def read_documents(paths, cat, domains):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for line in lines:
            m = DOMAIN_ROW_RE.match(line)
            if m:
                domains[m.group(1)] = int(m.group(2))
        prefix = None
        for heading, number, line in catalogue_sections(lines):
            where = "%s:%d" % (os.path.basename(path), number)
            m = NS_HEAD_RE.match(line)
            if m:
                prefix = m.group(2)
                continue
            if line.startswith("**") or line.startswith("#") or (
                    line and not line.startswith(("- ", "|", "`", " "))
                    and prefix and not line.startswith("**`L10n")):
                prefix = None
            m = TABLE_ROW_RE.match(line)
            if m:
                key, cell, args = m.group(2), m.group(3), m.group(4)
                texts, leftover = parse_texts(cell)
                cat.add(key, parse_params(args), texts, leftover, where)
                continue
            m = LIST_ROW_RE.match(line)
            if m and re.match(r'(?:(?:en|English) )?"', m.group(3)):
                texts, leftover = parse_texts(m.group(3))
                cat.add(m.group(1), parse_params(m.group(2)), texts, leftover, where)
                continue
            if m and not re.search(r"\b(and|or|share|have|has)\b \"", line[:80]):
                # a key whose text is described rather than quoted
                cat.add(m.group(1), parse_params(m.group(2)), {}, m.group(3), where)
                continue
            if prefix:
                m = UNQUOTED_RE.match(line)
                if m:
                    for member in re.findall(r"`([^`]+)`", m.group(1)):
                        cat.add(prefix + member, [], {}, "", where)
                    continue
                m = MEMBER_TABLE_RE.match(line)
                if m:
                    args = "" if m.group(2) == "—" else m.group(2)
                    texts, leftover = parse_texts(m.group(3))
                    cat.add(prefix + m.group(1), parse_params(args), texts, leftover, where)
                    continue
                m = MEMBER_PAIRS_RE.match(line)
                if m:
                    for member, cell in ((m.group(1), m.group(2)), (m.group(3), m.group(4))):
                        texts, leftover = parse_texts(cell)
                        cat.add(prefix + member, [], texts, leftover, where)
                    continue
                m = MEMBER_ROW_RE.match(line)
                if m:
                    texts, leftover = parse_texts(m.group(3))
                    cat.add(prefix + m.group(1), parse_params(m.group(2)), texts,
                            leftover, where)


def load_json(path, default):
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    return default


def load_existing(out_dir):
    existing = {}
    if not os.path.isdir(out_dir):
        return existing
    for name in os.listdir(out_dir):
        if name.endswith(".json"):
            data = load_json(os.path.join(out_dir, name), {})
            for entry in data.get("keys", []):
                existing[entry["key"]] = entry
    return existing


def params_of(key, row, texts):
    """Parameters in accessor order with their kinds.

    The documents list them in accessor order; where they do not, the order
    of first appearance in the Russian text (else the English one) is used.
    A name that drives a plural choice in any language is a number."""
    names, plural = [], set()
    for lang in ("ru", "en", "kk"):
        text = texts.get(lang)
        if text is None:
            continue
        try:
            found, plurals = msgsyntax.placeholders(msgsyntax.parse(text))
        except msgsyntax.SyntaxErrorInMessage:
            continue
        for name in found:
            if name not in names:
                names.append(name)
        plural.update(plurals)
    listed = row["params"] if row and row["params"] else None
    if listed:
        order = [name for name, _ in listed]
        for name in names:
            if name not in order:
                order.append(name)
    else:
        order = names
    return [{"name": n, "kind": "number" if n in plural else "text"} for n in order]


def write_domain(out_dir, domain, entries):
    entries = sorted(entries, key=lambda e: e["key"].encode())
    lines = ['{"domain": %s, "keys": [' % json.dumps(domain)]
    for i, entry in enumerate(entries):
        body = json.dumps(entry, ensure_ascii=False)
        lines.append(" " + body + ("," if i + 1 < len(entries) else ""))
    lines.append("]}")
    with open(os.path.join(out_dir, domain + ".json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--docs", nargs="+", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--supplement")
    ap.add_argument("--report")
    args = ap.parse_args()

    cat = Catalogue()
    domains = {}
    read_documents(args.docs, cat, domains)
    supplement = load_json(args.supplement, {})
    existing = load_existing(args.out)

    keys = set(cat.rows) | set(supplement) | set(existing)
    by_domain = {}
    report = {"notes": list(cat.notes), "without_en": [], "remarks": {},
              "problems": [], "counts": {}, "unknown_domain": []}
    for key in sorted(keys):
        domain = key.split(".", 1)[0]
        if domain not in domains:
            report["unknown_domain"].append(key)
            continue
        row = cat.rows.get(key)
        texts = {}
        for source in (existing.get(key, {}), supplement.get(key, {}),
                       row["texts"] if row else {}):
            for lang in ("en", "kk", "ru"):
                if source.get(lang) is not None:
                    texts[lang] = source[lang]
        if row and row["remarks"]:
            report["remarks"][key] = row["remarks"]
        if "en" not in texts:
            report["without_en"].append(key)
        for lang, text in texts.items():
            for problem in msgsyntax.check(text, lang):
                report["problems"].append("%s [%s]: %s" % (key, lang, problem))
        entry = {"key": key, "params": params_of(key, row, texts)}
        for lang in ("en", "kk", "ru"):
            if lang in texts:
                entry[lang] = texts[lang]
        by_domain.setdefault(domain, []).append(entry)

    os.makedirs(args.out, exist_ok=True)
    for domain in sorted(domains):
        entries = by_domain.get(domain, [])
        write_domain(args.out, domain, entries)
        report["counts"][domain] = [len(entries), domains[domain]]
    if args.report:
        with open(args.report, "w", encoding="utf-8") as f:
            json.dump(report, f, ensure_ascii=False, indent=1)
    mismatched = {d: c for d, c in report["counts"].items() if c[0] != c[1]}
    print("domains: %d, keys: %d, without English: %d, syntax problems: %d"
          % (len(domains), sum(c[0] for c in report["counts"].values()),
             len(report["without_en"]), len(report["problems"])))
    for domain, (have, want) in sorted(mismatched.items()):
        print("  %s: %d keys, table says %d" % (domain, have, want))


if __name__ == "__main__":
    main()
