#!/usr/bin/env python3
"""Checks the catalogue data files.

    check.py l10n/catalog [--missing]

Every file: the domain matches its name, keys are unique, in ascending byte
order and belong to the domain; every text parses; the three languages use
the same placeholder names as the key's parameter list, and plural
arguments are the parameters of kind "number"; Russian plural choices carry
one/few/many/other, English and Kazakh one/other. Prints the number of keys
per domain and how many still lack a Kazakh or Russian text (with
--missing, the keys themselves). Exits with 1 when a file is unsound.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msgsyntax  # noqa: E402


def check_entry(domain, entry, problems):
    key = entry.get("key", "")
    if not key.startswith(domain + "."):
        problems.append("%s: not in domain %s" % (key, domain))
    params = entry.get("params")
    if not isinstance(params, list):
        problems.append("%s: no parameter list" % key)
        return
    names = [p["name"] for p in params]
    numbers = {p["name"] for p in params if p["kind"] == "number"}
    if len(set(names)) != len(names):
        problems.append("%s: repeated parameter" % key)
    if any(p["kind"] not in ("text", "number") for p in params):
        problems.append("%s: unknown parameter kind" % key)
    if "en" not in entry:
        problems.append("%s: no English text" % key)
    for lang in ("en", "kk", "ru"):
        text = entry.get(lang)
        if text is None:
            continue
        for problem in msgsyntax.check(text, lang):
            problems.append("%s [%s]: %s" % (key, lang, problem))
        try:
            found, plurals = msgsyntax.placeholders(msgsyntax.parse(text))
        except msgsyntax.SyntaxErrorInMessage:
            continue
        if set(found) != set(names):
            problems.append("%s [%s]: placeholders %s, parameters %s"
                            % (key, lang, sorted(found), sorted(names)))
        if set(plurals) != numbers:
            problems.append("%s [%s]: plural arguments %s, number parameters %s"
                            % (key, lang, sorted(plurals), sorted(numbers)))


def main():
    folder = sys.argv[1]
    show_missing = "--missing" in sys.argv
    problems = []
    total = 0
    lacking = {"kk": 0, "ru": 0}
    missing_keys = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            data = json.load(f)
        domain = data.get("domain")
        if name != "%s.json" % domain:
            problems.append("%s: domain %r" % (name, domain))
        keys = [e["key"] for e in data["keys"]]
        if keys != sorted(set(keys), key=lambda k: k.encode()):
            problems.append("%s: keys repeated or out of order" % name)
        no_kk = sum("kk" not in e for e in data["keys"])
        no_ru = sum("ru" not in e for e in data["keys"])
        lacking["kk"] += no_kk
        lacking["ru"] += no_ru
        for entry in data["keys"]:
            check_entry(domain, entry, problems)
            if "kk" not in entry or "ru" not in entry:
                missing_keys.append(entry["key"])
        total += len(keys)
        print("%-18s %4d keys, without kk %4d, without ru %4d" % (domain, len(keys), no_kk, no_ru))
    print("all: %d keys, without kk %d, without ru %d" % (total, lacking["kk"], lacking["ru"]))
    if show_missing:
        for key in missing_keys:
            print("missing translation: %s" % key)
    for problem in problems:
        print("PROBLEM %s" % problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
