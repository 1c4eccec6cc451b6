"""Reads and checks the catalogue's domain files.

A domain file is l10n/catalog/<domain>.json:

    {"domain": "finance",
     "keys": [{"key": "finance.budgets.daysLeft",
               "params": [{"name": "n", "kind": "number"}],
               "en": "...", "kk": "...", "ru": "..."}, ...]}

Keys stand in ascending order of their bytes; "params" are in accessor order;
a kind is "number" (a plural count, a signed 64-bit integer) or "text"; "kk"
and "ru" may be missing while their texts are not written yet.
"""

import json
import os
import re
from dataclasses import dataclass, field

LANGUAGES = ("en", "kk", "ru")
KINDS = ("number", "text")

DOMAIN_SEGMENT = re.compile(r"^[a-z][A-Za-z0-9]*$")
NAME_SEGMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
PARAM_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class CatalogueError(Exception):
    """A domain file that cannot be turned into accessors."""


@dataclass
class Param:
    name: str
    kind: str


@dataclass
class Key:
    key: str
    params: list
    texts: dict  # language -> text; missing languages are absent

    @property
    def segments(self):
        return self.key.split(".")


@dataclass
class Domain:
    name: str
    path: str
    keys: list = field(default_factory=list)


def upper_first(segment):
    return segment[:1].upper() + segment[1:]


def _fail(path, message):
    raise CatalogueError(f"{path}: {message}")


def _check_key_path(path, domain, key):
    segments = key.split(".")
    if not 2 <= len(segments) <= 5:
        _fail(path, f"key {key!r} must have two to five segments")
    if segments[0] != domain:
        _fail(path, f"key {key!r} does not belong to the domain {domain!r}")
    for segment in segments[:-1]:
        if not DOMAIN_SEGMENT.match(segment):
            _fail(path, f"key {key!r}: group {segment!r} is not lower camel case")
    if not NAME_SEGMENT.match(segments[-1]):
        _fail(path, f"key {key!r}: name {segments[-1]!r} is not an identifier")


def _check_text(path, key, language, text):
    if not isinstance(text, str):
        _fail(path, f"key {key!r}: the {language} text is not a string")
    if "\0" in text:
        _fail(path, f"key {key!r}: the {language} text holds a NUL character")
    try:
        text.encode("utf-8")
    except UnicodeEncodeError:
        _fail(path, f"key {key!r}: the {language} text is not valid Unicode")


def _read_params(path, key, raw):
    if not isinstance(raw, list):
        _fail(path, f"key {key!r}: params must be a list")
    params = []
    seen = set()
    for item in raw:
        if not isinstance(item, dict):
            _fail(path, f"key {key!r}: a param must be an object")
        name, kind = item.get("name"), item.get("kind")
        if not isinstance(name, str) or not PARAM_NAME.match(name):
            _fail(path, f"key {key!r}: bad param name {name!r}")
        if kind not in KINDS:
            _fail(path, f"key {key!r}: param {name!r} has kind {kind!r}, not number or text")
        if name in seen:
            _fail(path, f"key {key!r}: param {name!r} is listed twice")
        seen.add(name)
        params.append(Param(name, kind))
    return params


def _read_key(path, domain, raw):
    if not isinstance(raw, dict):
        _fail(path, "every entry of keys must be an object")
    key = raw.get("key")
    if not isinstance(key, str):
        _fail(path, "an entry has no key")
    _check_key_path(path, domain, key)
    params = _read_params(path, key, raw.get("params", []))
    texts = {}
    for language in LANGUAGES:
        text = raw.get(language)
        if text is None:
            continue
        _check_text(path, key, language, text)
        texts[language] = text
    if "en" not in texts:
        _fail(path, f"key {key!r} has no English text")
    return Key(key, params, texts)


def _check_order(path, keys):
    names = [k.key for k in keys]
    for before, after in zip(names, names[1:]):
        if before.encode("utf-8") >= after.encode("utf-8"):
            problem = "twice" if before == after else "out of order"
            _fail(path, f"key {after!r} stands {problem} (after {before!r})")
    # In sorted order a key that begins another key's path stands right
    # before one of the keys below it, so neighbours are enough.
    for before, after in zip(names, names[1:]):
        if after.startswith(before + "."):
            _fail(path, f"key {before!r} is also a group of {after!r}")


def read_domain(path):
    try:
        with open(path, encoding="utf-8") as stream:
            raw = json.load(stream)
    except (OSError, ValueError) as error:
        _fail(path, f"cannot read: {error}")
    if not isinstance(raw, dict):
        _fail(path, "the file must hold one object")
    name = raw.get("domain")
    if not isinstance(name, str) or not DOMAIN_SEGMENT.match(name):
        _fail(path, f"bad domain {name!r}")
    expected = os.path.splitext(os.path.basename(path))[0]
    if name != expected:
        _fail(path, f"the domain {name!r} must live in {name}.json")
    keys = raw.get("keys")
    if not isinstance(keys, list):
        _fail(path, "keys must be a list")
    domain = Domain(name, path, [_read_key(path, name, item) for item in keys])
    _check_order(path, domain.keys)
    return domain


def read_catalogue(paths):
    domains = [read_domain(path) for path in paths]
    domains.sort(key=lambda d: d.name.encode("utf-8"))
    seen = {}
    for domain in domains:
        folded = upper_first(domain.name)
        if folded in seen:
            raise CatalogueError(f"{domain.path}: the domain {domain.name!r} clashes with "
                                 f"{seen[folded]!r}")
        seen[folded] = domain.name
    return domains
