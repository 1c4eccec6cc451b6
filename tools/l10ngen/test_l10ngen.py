"""Tests of the catalogue generator: what it refuses and what it writes."""

import json
import os
import sys
import tempfile
import unittest

# Keep the source folder free of byte-code caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cpp  # noqa: E402
import l10ngen  # noqa: E402
from catalogue import CatalogueError  # noqa: E402


def entry(key, en="Text", params=(), **texts):
    item = {"key": key, "params": [{"name": n, "kind": k} for n, k in params], "en": en}
    item.update(texts)
    return item


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, domain, keys, file_name=None):
        path = os.path.join(self.folder.name, (file_name or domain) + ".json")
        with open(path, "w", encoding="utf-8") as stream:
            json.dump({"domain": domain, "keys": keys}, stream, ensure_ascii=False)
        return path

    def generate(self, *paths, **options):
        return l10ngen.generate(list(paths), self.folder.name, cpp.Options(**options))

    def assert_refused(self, fragment, domain, keys, file_name=None):
        path = self.write(domain, keys, file_name)
        with self.assertRaises(CatalogueError) as caught:
            self.generate(path)
        self.assertIn(fragment, str(caught.exception))

    def test_refuses_malformed_catalogues(self):
        cases = [
            ("out of order", "demo", [entry("demo.b"), entry("demo.a")]),
            ("twice", "demo", [entry("demo.a"), entry("demo.a")]),
            ("also a group", "demo", [entry("demo.a"), entry("demo.a.b")]),
            ("does not belong", "demo", [entry("other.a")]),
            ("two to five segments", "demo", [entry("demo")]),
            ("two to five segments", "demo", [entry("demo.a.b.c.d.e")]),
            ("not lower camel case", "demo", [entry("demo.Group.a")]),
            ("not an identifier", "demo", [entry("demo.1st")]),
            ("no English text", "demo", [{"key": "demo.a", "params": [], "ru": "Текст"}]),
            ("kind 'count'", "demo", [entry("demo.a", "{n}", [("n", "count")])]),
            ("listed twice", "demo", [entry("demo.a", "{n}", [("n", "text"), ("n", "text")])]),
            ("bad param name", "demo", [entry("demo.a", "{1n}", [("1n", "text")])]),
            ("NUL", "demo", [entry("demo.a", "a\u0000b")]),
            ("no keys", "demo", []),
            # Group "thing" and member "Thing" would both be written Thing.
            ("both written 'Thing'", "demo", [entry("demo.Thing"), entry("demo.thing.a")]),
            ("both written 'FooArgs'", "demo",
             [entry("demo.FooArgs"), entry("demo.foo", "{a}{b}", [("a", "text"), ("b", "text")])]),
            ("taken by the engine", "count", [entry("count.a")]),
        ]
        for fragment, domain, keys in cases:
            with self.subTest(fragment):
                self.assert_refused(fragment, domain, keys)
        with self.subTest("file name"):
            self.assert_refused("must live in demo.json", "demo", [entry("demo.a")], file_name="other")

    def test_escapes_reserved_words_but_not_keys(self):
        files = self.generate(self.write("demo", [
            entry("demo.delete"),
            entry("demo.minor"),
            entry("demo.new.or", "{default}", [("default", "text")]),
        ]))
        header, source = files["Demo.h"], files["Demo.cpp"]
        self.assertIn("QString delete_();", header)
        self.assertIn("QString minor_();", header)
        self.assertIn("namespace New {", header)
        self.assertIn("QString or_(const ::L10n::TextValue& default_);", header)
        self.assertIn('u"demo.delete"', source)
        self.assertIn('{{u"default", default_.argument()}}', source)

    def test_two_or_more_parameters_take_one_record_in_accessor_order(self):
        files = self.generate(self.write("demo", [
            entry("demo.left", "{left} more to {name}", [("name", "text"), ("left", "number")]),
            entry("demo.one", "{n, plural, one {#} other {#}}", [("n", "number")]),
        ]))
        header = files["Demo.h"]
        self.assertIn("struct LeftArgs\n{\n    ::L10n::TextValue name;\n    ::L10n::Count left;\n};", header)
        self.assertIn("QString left(const LeftArgs& args);", header)
        self.assertIn("QString one(qint64 n);", header)

    def test_writes_texts_as_exact_utf16_views(self):
        files = self.generate(self.write("demo", [
            entry("demo.a", 'Say "hi"\\\n\t\u200fx 😀', kk="Қ"),
        ]))
        source = files["Demo.cpp"]
        # 😀 is two UTF-16 units; the Russian text is missing.
        self.assertIn('{u"demo.a", 6}, {u"Say \\"hi\\"\\\\\\n\\t\\u200Fx 😀", 16}, {u"Қ", 1}, {}', source)

    def test_lists_domains_in_byte_order(self):
        files = self.generate(self.write("zeta", [entry("zeta.a")]), self.write("alpha", [entry("alpha.a")]))
        index = files[cpp.INDEX_SOURCE]
        self.assertLess(index.index("&catalogueDomain_alpha"), index.index("&catalogueDomain_zeta"))
        self.assertIn("builtInCatalogueDomains, 2};", index)
        self.assertEqual(sorted(files), ["Alpha.cpp", "Alpha.h", cpp.INDEX_SOURCE, "Zeta.cpp", "Zeta.h"])

    def test_an_empty_catalogue_still_builds(self):
        files = self.generate()
        self.assertIn("builtInCatalogue{nullptr, 0};", files[cpp.INDEX_SOURCE])

    def test_rewrites_only_changed_files(self):
        out = os.path.join(self.folder.name, "out")
        path = self.write("demo", [entry("demo.a")])
        self.assertEqual(l10ngen.main(["--out", out, path]), 0)
        header = os.path.join(out, "Demo.h")
        os.utime(header, (0, 0))
        self.assertEqual(l10ngen.main(["--out", out, path]), 0)
        self.assertEqual(os.stat(header).st_mtime, 0)


if __name__ == "__main__":
    unittest.main()
