"""Checks of the catalogue's message syntax.

A Python twin of the engine's parser, good enough to validate the data files:
placeholders "{name}", plural choices "{n, plural, one {...} other {...}}",
"#" inside branches and apostrophe quoting before braces and "#".
"""

import re

NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
SELECTOR_RE = re.compile(r"^(=\d+|zero|one|two|few|many|other)$")


class SyntaxErrorInMessage(Exception):
    pass


def _trim(text):
    return text.strip(" \t")


class _Parser:
    def __init__(self, text):
        self.s = text
        self.i = 0

    def run(self, in_branch):
        nodes = []
        buf = []

        def flush():
            if buf:
                nodes.append(("text", "".join(buf)))
                buf.clear()

        s = self.s
        while self.i < len(s):
            c = s[self.i]
            if c == "{":
                flush()
                nodes.append(self.argument())
            elif c == "}":
                if in_branch:
                    break
                raise SyntaxErrorInMessage("stray '}' at %d" % self.i)
            elif c == "#" and in_branch:
                flush()
                nodes.append(("hash",))
                self.i += 1
            elif c == "'" and self.i + 1 < len(s):
                n = s[self.i + 1]
                if n == "'":
                    buf.append("'")
                    self.i += 2
                elif n in "{}" or (n == "#" and in_branch):
                    self.i += 1
                    while self.i < len(s):
                        if s[self.i] == "'":
                            if self.i + 1 < len(s) and s[self.i + 1] == "'":
                                buf.append("'")
                                self.i += 2
                                continue
                            self.i += 1
                            break
                        buf.append(s[self.i])
                        self.i += 1
                else:
                    buf.append("'")
                    self.i += 1
            else:
                buf.append(c)
                self.i += 1
        flush()
        return nodes

    def _read_until(self, stops):
        start = self.i
        while self.i < len(self.s) and self.s[self.i] not in stops:
            self.i += 1
        return _trim(self.s[start:self.i])

    def argument(self):
        s = self.s
        self.i += 1
        name = self._read_until(",}")
        if not NAME_RE.match(name):
            raise SyntaxErrorInMessage("bad argument name %r" % name)
        if self.i >= len(s):
            raise SyntaxErrorInMessage("argument %r not closed" % name)
        delim = s[self.i]
        self.i += 1
        if delim == "}":
            return ("arg", name)
        kind = self._read_until(",}")
        if kind != "plural":
            raise SyntaxErrorInMessage("unknown type %r of %r" % (kind, name))
        if self.i >= len(s) or s[self.i] != ",":
            raise SyntaxErrorInMessage("plural %r has no branches" % name)
        self.i += 1
        branches = {}
        if self.i >= len(s):
            raise SyntaxErrorInMessage("plural %r not closed" % name)
        while True:
            while self.i < len(s) and s[self.i].isspace():
                self.i += 1
            if self.i < len(s) and s[self.i] == "}":
                self.i += 1
                if "other" not in branches:
                    raise SyntaxErrorInMessage("plural %r has no 'other'" % name)
                return ("plural", name, branches)
            sel = self._read_until("{")
            if not SELECTOR_RE.match(sel):
                raise SyntaxErrorInMessage("bad selector %r of %r" % (sel, name))
            if self.i >= len(s):
                raise SyntaxErrorInMessage("selector %r has no text" % sel)
            self.i += 1
            branches[sel] = self.run(True)
            if self.i >= len(s):
                raise SyntaxErrorInMessage("branch %r not closed" % sel)
            self.i += 1
            if self.i >= len(s):
                raise SyntaxErrorInMessage("plural %r not closed" % name)


def parse(text):
    """Returns the node list of a message or raises SyntaxErrorInMessage."""
    return _Parser(text).run(False)


def placeholders(nodes, out=None, plural_names=None):
    """Collects placeholder names in order of first appearance.

    Returns (names, plural_names, plural_selector_sets)."""
    if out is None:
        out = []
    if plural_names is None:
        plural_names = {}
    for node in nodes:
        if node[0] == "arg":
            if node[1] not in out:
                out.append(node[1])
        elif node[0] == "plural":
            if node[1] not in out:
                out.append(node[1])
            plural_names.setdefault(node[1], []).append(set(node[2].keys()))
            for branch in node[2].values():
                placeholders(branch, out, plural_names)
    return out, plural_names


def check(text, lang):
    """Returns a list of problems of one text (empty when it is sound)."""
    try:
        nodes = parse(text)
    except SyntaxErrorInMessage as err:
        return ["does not parse: %s" % err]
    problems = []
    _, plurals = placeholders(nodes)
    for name, selector_sets in plurals.items():
        for sels in selector_sets:
            categories = {s for s in sels if not s.startswith("=")}
            want = {"one", "few", "many", "other"} if lang == "ru" else {"one", "other"}
            if categories != want:
                problems.append("plural %r has branches %s, wants %s"
                                % (name, sorted(sels), sorted(want)))
    return problems
