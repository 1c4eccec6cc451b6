"""The texts the program shows describe this computer in its own words.

Every catalogue text that the program's code reads, in all three languages,
is checked for the names of another platform's computers, phones, assistant
and programs. Texts about the phone app or another service (where the phone
records payments, how another calendar subscribes to a feed, an account of
that sign-in provider) are listed below and keep those names.
"""

import glob
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "l10ngen"))

from catalogue import read_catalogue  # noqa: E402
from usedkeys import used_keys  # noqa: E402

# The engine reads the "format" texts by names it composes.
SOURCE_ROOTS = ("DozudOru", "DozudOruWidgets", "ZazorKit", "ZazorWorld", "store", "platform", "api",
                "design-system", "llama-engine", "system-model-engine", os.path.join("l10n", "engine"))

# The names as the Russian and Kazakh texts may also spell them in Cyrillic.
WORDS = re.compile(r"\bMac\b|\bmacOS\b|\biPhone|\biPad|\bSiri\b|Сири|\bShortcuts\b|Быстрые команды|"
                   r"Жылдам пәрмен|\bWallet\b|\bApple\b|\bCarPlay\b|\biCloud\b|"
                   r"\bМак(?:а|е|у|ом|ке|тағы)?\b|\b[Аа]йфон|\b[Аа]йпад|\bЭппл|\bЭпл\b|"
                   r"\bFinder\b|\bDock\b|\bHome Screen\b|\bApp Store\b|\bControl Cent(?:er|re)\b|\biOS\b|"
                   r"\bTestFlight\b|\bSpotlight\b|\bLow Power Mode\b|\bReduce Motion\b|"
                   r"«Команды»|Пункт управления|«Домой»")

# Texts about the phone app or another service, not about this computer.
ELSEWHERE = {
    "accountMerge.email",  # the sign-in provider's account
    "calendar.settings.external.where",  # how other calendars subscribe
    "calendar.settings.feed.disconnectHint",
    "calendar.settings.feed.to.apple",
    "finance.auto.hint",  # what the phone records
    "finance.auto.macHint",
    "finance.source.wallet",
    "presence.focusHint",  # a focus is linked on the phone
    "telegramBusiness.localHint",  # the phone app's analysis
    "watchface.moreHabits",  # the watch face's own texts
    "watchface.openPhone",
}


def offending(domains, used):
    found = []
    for domain in domains:
        for key in domain.keys:
            if key.key not in used or key.key in ELSEWHERE:
                continue
            for language, text in sorted(key.texts.items()):
                match = WORDS.search(text)
                if match:
                    found.append(f"{key.key} ({language}): {match.group(0)!r} in {text!r}, read in {used[key.key]}")
    return found


class PlatformWords(unittest.TestCase):
    def test_the_words_are_found(self):
        for text in ("Open Zazor on iPhone", "Откройте «Быстрые команды»", "Разберите на айфоне", "Сначала на Маке",
                     "Keep it in the Dock", "Turn off Low Power Mode", "Откройте «Команды»", "Requires iOS 27"):
            self.assertTrue(WORDS.search(text), text)
        for text in ("the washing machine and this computer", "Гамак у пруда, максимум два, Макс"):
            self.assertFalse(WORDS.search(text), text)

    def test_keys_read_through_accessors_aliases_and_literals_are_found(self):
        folder = os.path.join(ROOT, "l10n", "catalog")
        domains = read_catalogue(sorted(glob.glob(os.path.join(folder, "*.json"))))
        used = used_keys(domains, [os.path.join(ROOT, "DozudOru", "settings")])
        self.assertIn("settings.accountActions.delete", used)  # through an alias, as delete_
        self.assertIn("deviceStorage.title", used)  # by its literal key

    def test_keys_read_below_aliases_and_by_composed_names_are_found(self):
        import tempfile
        folder = os.path.join(ROOT, "l10n", "catalog")
        domains = read_catalogue(sorted(glob.glob(os.path.join(folder, "*.json"))))
        keys = {key.key for domain in domains for key in domain.keys}
        with tempfile.TemporaryDirectory() as sources:
            with open(os.path.join(sources, "reads.cpp"), "w", encoding="utf-8") as stream:
                stream.write('namespace B = L10n::Booking;\n'
                             'QString a() { return B::Form::name(); }\n'
                             'using namespace L10n::Settings;\n'
                             'QString b() { return AccountActions::delete_(); }\n'
                             'QString c(int n) { return L10n::string(QStringLiteral("meetingRemind.before") + n); }\n'
                             'QString d(QString w) { return L10n::string(QStringLiteral("telegramBusiness.") + w); }\n'
                             'QString e() { return QStringLiteral("talk.call.mic"); }  // an object name\n'
                             'QString f() { namespace M = L10n::Presence::Me; return M::work(); }\n'
                             'QString g() { namespace M = L10n::Presence::Modes; return M::gym(); }\n')
            used = used_keys(domains, [sources])
        expected = {"booking.form.name", "settings.accountActions.delete", "presence.me.work", "presence.modes.gym"}
        expected |= {key for key in keys if key.startswith("meetingRemind.before") or key.startswith("telegramBusiness.")}
        for key in sorted(expected & keys):
            self.assertIn(key, used)
        self.assertNotIn("talk.call.micBusy", used)

    def test_the_texts_the_program_reads_name_no_other_platform(self):
        folder = os.path.join(ROOT, "l10n", "catalog")
        domains = read_catalogue(sorted(glob.glob(os.path.join(folder, "*.json"))))
        used = used_keys(domains, [os.path.join(ROOT, name) for name in SOURCE_ROOTS])
        self.assertEqual(offending(domains, used), [])


if __name__ == "__main__":
    unittest.main()
