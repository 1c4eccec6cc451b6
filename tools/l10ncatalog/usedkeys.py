"""Which catalogue keys the program's code reads.

A key is read through its generated accessor (`L10n::Settings::AccountActions::delete_()`,
also behind a namespace alias or a using-directive) or by its literal key
(`L10n::string(QStringLiteral("deviceStorage.title"))`). Keys composed at run
time from a prefix are found by their literal prefix: every key under it
counts as read.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "l10ngen"))

import cpp  # noqa: E402

SOURCE_SUFFIXES = (".cpp", ".h")
ACCESSOR = re.compile(r"\b(?:::)?L10n((?:::[A-Z][A-Za-z0-9_]*)+)::([A-Za-z_][A-Za-z0-9_]*)\b")
ALIAS = re.compile(r"\bnamespace\s+([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:::)?L10n((?:::[A-Za-z0-9_]+)+)\s*;")
USING = re.compile(r"\busing\s+namespace\s+(?:::)?L10n((?:::[A-Za-z0-9_]+)+)\s*;")
# A whole key, a prefix ending in a dot (one segment or more), or a key's
# start cut inside its last segment ("meetingRemind.before" + minutes).
LITERAL = re.compile(r'"([a-z][A-Za-z0-9]*(?:\.[A-Za-z0-9_]+)*\.?)"')
# What follows a literal that is the start of a key composed at run time:
# `QStringLiteral("meetingRemind.before") + minutes`.
COMPOSED = re.compile(r"\s*\)?\s*\+")
# The scopes and name of a call: "Form::name(" or "name(".
CALL = re.compile(r"(?<![A-Za-z0-9_:])((?:[A-Z][A-Za-z0-9_]*::)*)([a-z_][A-Za-z0-9_]*)\s*\(")


def accessor_table(domains):
    """Maps ("Settings", "AccountActions", "delete_") to the key it reads."""
    table = {}
    for domain in domains:
        for key in domain.keys:
            path = tuple(cpp.identifier(cpp.upper_first(segment)) for segment in key.segments[:-1])
            table[path + (cpp.identifier(key.segments[-1]),)] = key.key
    return table


def source_files(roots):
    for root in roots:
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [name for name in subfolders if name not in ("tests", "generated") and not name.startswith("build")]
            for name in files:
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(folder, name)


def used_keys(domains, roots):
    """{key: first file that reads it} over the sources under `roots`."""
    table = accessor_table(domains)
    keys = {key.key for domain in domains for key in domain.keys}
    under = {}
    for key in keys:
        segments = key.split(".")
        for n in range(1, len(segments)):
            under.setdefault(".".join(segments[:n]) + ".", []).append(key)
    # The keys of each parent, for starts cut inside a segment.
    starts = {}
    for key in keys:
        starts.setdefault(key.rsplit(".", 1)[0] + ".", []).append(key)
    used = {}

    def mark(key, where):
        used.setdefault(key, where)

    for path in source_files(roots):
        with open(path, encoding="utf-8") as stream:
            text = stream.read()
        for match in ACCESSOR.finditer(text):
            spelled = tuple(match.group(1).split("::")[1:]) + (match.group(2),)
            if spelled in table:
                mark(table[spelled], path)
        # A file may give one alias name to several namespaces, one per
        # function (`namespace M = L10n::Presence::Me;` here,
        # `namespace M = L10n::Presence::Modes;` there): every binding counts.
        aliases = [(m.group(1), tuple(m.group(2).split("::")[1:])) for m in ALIAS.finditer(text)]
        for alias, scope in aliases:
            # Also nested below the alias: B::Form::name().
            pattern = r"\b" + re.escape(alias) + r"((?:::[A-Z][A-Za-z0-9_]*)*)::([A-Za-z_][A-Za-z0-9_]*)\b"
            for match in re.finditer(pattern, text):
                spelled = scope + tuple(match.group(1).split("::")[1:]) + (match.group(2),)
                if spelled in table:
                    mark(table[spelled], path)
        scopes = [tuple(match.group(1).split("::")[1:]) for match in USING.finditer(text)]
        if scopes:
            for match in CALL.finditer(text):
                spelled = tuple(part for part in match.group(1).split("::") if part) + (match.group(2),)
                for scope in scopes:
                    if scope + spelled in table:
                        mark(table[scope + spelled], path)
        for match in LITERAL.finditer(text):
            literal = match.group(1)
            if "." not in literal:
                continue
            if literal in keys:
                mark(literal, path)
            elif literal.endswith("."):
                for key in under.get(literal, ()):
                    mark(key, path)
            elif COMPOSED.match(text, match.end()):
                for key in starts.get(literal.rsplit(".", 1)[0] + ".", ()):
                    if key.startswith(literal) and "." not in key[len(literal):]:
                        mark(key, path)
    return used
