"""Checks of the schema description that the generator refuses, and of the
names and literals it writes."""

import unittest

import schemagen


def description(types):
    return schemagen.Description({'group': types})


class RefusedDescriptions(unittest.TestCase):
    CASES = [
        ('an undeclared type', {'A': {'fields': ['x Missing']}}, 'names Missing, which is not declared'),
        ('a nested type without its parent', {'A.B': {'fields': ['x string']}}, 'nested in A, which is not declared'),
        ('records holding one another', {'A': {'fields': ['b B']}, 'B': {'fields': ['a A?']}},
         'hold one another by value: A -> B -> A'),
        ('a key twice', {'A': {'fields': ['x string', 'x int']}}, 'a key appears twice'),
        ('an unreadable type', {'A': {'fields': ['x [int']}}, 'cannot read the type "[int"'),
        ('a field without a type', {'A': {'fields': ['x']}}, 'expected "<key> <type>"'),
        ('two kinds at once', {'A': {'fields': [], 'map': 'string'}}, 'exactly one of'),
        ('a map of words', {'A': {'map': 'E'}, 'E': {'enum': ['a']}}, 'a map of words'),
        ('words deeper than a list', {'A': {'fields': ['x [[E]]']}, 'E': {'enum': ['a']}}, 'deeper than a list'),
        ('a word with no case name', {'E': {'enum': ['a b!']}}, 'needs a case name'),
        ('a word twice', {'E': {'enum': ['a', 'a']}}, 'distinct words'),
        ('a choice case outside the choice', {'C': {'oneOf': ['P']}, 'P': {'fields': ['x string']}},
         'must be a keyed record nested in it'),
        ('a member name the generated code uses', {'A': {'fields': ['toJson string']}}, 'taken by the generated code'),
    ]

    def test_refused(self):
        for name, types, message in self.CASES:
            with self.subTest(name):
                with self.assertRaises(schemagen.DescriptionError) as raised:
                    description(types)
                self.assertIn(message, str(raised.exception))


class Names(unittest.TestCase):
    def test_case_names_follow_the_words(self):
        for word, name in [('google_meet', 'googleMeet'), ('landing-promo', 'landingPromo'),
                           ('chat-including-future-members-v1', 'chatIncludingFutureMembersV1'),
                           ('default', '_default'), ('new', '_new'), ('2fa', '_2fa'), ('linux', '_linux')]:
            with self.subTest(word):
                self.assertEqual(schemagen.case_name(word, 'E'), name)

    def test_reserved_keys_take_an_underscore(self):
        record = description({'A': {'fields': ['type string', 'import string', 'delete bool?', 'from string']}})
        self.assertEqual([f.member for f in record.types['A'].fields], ['_type', '_import', '_delete', 'from'])

    def test_literals_escape_what_is_not_printable_ascii(self):
        self.assertEqual(schemagen.c_string('\t'), '"\\x09"')
        self.assertEqual(schemagen.c_string('\u00e9a'), '"\\xC3\\xA9""a"')
        self.assertEqual(schemagen.c_string('a"b\\'), '"a\\"b\\\\"')

    def test_nested_types_come_before_the_siblings_that_hold_them(self):
        d = description({'A': {'fields': ['b A.BPayload']}, 'A.BPayload': {'fields': ['c A.CPayload']},
                         'A.CPayload': {'fields': ['x string']}})
        order = [t.name for t in d.ordered_children(d.types['A'])]
        self.assertEqual(order, ['A.CPayload', 'A.BPayload'])


if __name__ == '__main__':
    unittest.main()
