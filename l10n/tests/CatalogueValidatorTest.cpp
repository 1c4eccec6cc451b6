// Checks the built-in tables against the catalogue's domain files with the
// engine's own parser: every text parses, the languages agree on
// placeholders, plural choices carry the branches of their language, and
// each domain holds its keys. Texts not translated yet are listed, and no
// domain may wait for more of them than it does now.

#include "l10n/engine/Catalogue.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/MessageFormat.h"
#include "l10n/tests/TestPrinters.h"

#include <iostream>
#include <tuple>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace catalogue_validator_test {

using namespace Qt::StringLiterals;

const QStringList languages{"en", "kk", "ru"};

struct Param
{
    QString name;
    bool number;
};

struct SourceKey
{
    QString domain;
    QString key;
    QList<Param> params;
    QMap<QString, QString> texts;
};

QString catalogueDirectory()
{
    const QString root = qEnvironmentVariable("ZAZOR_SOURCE_DIR");
    if (!root.isEmpty())
        return QDir(root).filePath(QStringLiteral("l10n/catalog"));
    // Run by hand from a build folder inside the repository.
    for (QDir dir(QCoreApplication::applicationDirPath()); !dir.isRoot(); dir.cdUp()) {
        if (dir.exists(QStringLiteral("l10n/catalog")))
            return dir.filePath(QStringLiteral("l10n/catalog"));
    }
    return {};
}

QList<SourceKey> readSource()
{
    QList<SourceKey> keys;
    const QDir dir(catalogueDirectory());
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile stream(dir.filePath(file));
        if (!stream.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject domain = QJsonDocument::fromJson(stream.readAll()).object();
        for (const QJsonValue& raw : domain.value(QStringLiteral("keys")).toArray()) {
            const QJsonObject item = raw.toObject();
            SourceKey key{domain.value(QStringLiteral("domain")).toString(), item.value(QStringLiteral("key")).toString(),
                          {}, {}};
            for (const QJsonValue& param : item.value(QStringLiteral("params")).toArray()) {
                key.params.append({param[QStringLiteral("name")].toString(),
                                   param[QStringLiteral("kind")].toString() == u"number"_s});
            }
            for (const QString& language : languages) {
                if (item.contains(language))
                    key.texts.insert(language, item.value(language).toString());
            }
            keys.append(key);
        }
    }
    return keys;
}

const QList<SourceKey>& source()
{
    static const QList<SourceKey> keys = readSource();
    return keys;
}

// What one text does with its placeholders.
struct Usage
{
    QSet<QString> names;
    QSet<QString> counts;
    // Per plural choice, in order of appearance: its name, its category
    // selectors and its exact ("=N") selectors.
    QList<std::tuple<QString, QSet<QString>, QSet<QString>>> choices;
};

void collect(const QList<MessageFormat::Node>& nodes, Usage& usage)
{
    for (const auto& node : nodes) {
        if (node.kind() == MessageFormat::Node::Kind::Argument) {
            usage.names.insert(node.name());
        } else if (node.kind() == MessageFormat::Node::Kind::Plural) {
            usage.names.insert(node.name());
            usage.counts.insert(node.name());
            QSet<QString> categories;
            QSet<QString> exact;
            for (auto it = node.branches().cbegin(); it != node.branches().cend(); ++it)
                (it.key().startsWith(u'=') ? exact : categories).insert(it.key());
            usage.choices.append({node.name(), categories, exact});
            for (const auto& branch : node.branches())
                collect(branch, usage);
        }
    }
}

std::optional<Usage> usageOf(const QString& text)
{
    try {
        Usage usage;
        collect(MessageFormat::parse(text), usage);
        return usage;
    } catch (const MessageFormat::SyntaxError&) {
        return std::nullopt;
    }
}

QString sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return u'[' + list.join(u", "_s) + u']';
}

void reportProblems(const QStringList& problems)
{
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems:\n"
                                    << problems.join(u'\n').toStdString();
}

class CatalogueValidator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (source().isEmpty())
            GTEST_SKIP() << "no catalogue domain files found";
    }
};

TEST_F(CatalogueValidator, DomainsHoldTheirKeys)
{
    // dump, onboarding, telegramBot and voice count the keys their own
    // listings hold (41, 77, 134, 178); the domain summary had 42, 78, 133
    // and 177 with the same total, and no key exists to tell them apart.
    // onboardingFlow holds one of the program's own for "Not now",
    // and signIn two for the browser's wait and its time-out.
    // desktop holds two keys of the desktop program's own beside its 19:
    // "desktop.quit", the Quit command, and "desktop.saveCopyFailed", a
    // copy that "Save as…" could not make; and "desktop.ok", "desktop.open"
    // and "desktop.close", the texts of Qt's own standard buttons. habits holds one beside its 79:
    // "habits.form.remindHint", that the evening question comes only while
    // the program runs. ai holds one the
    // wake card names without the listing giving it: "ai.start.cloudConditions",
    // the terms under its cloud button. finance holds one the payment verbs
    // answer with: "finance.auto.unreadable", a shared file that is there
    // but does not read. search holds three of the program's own:
    // "search.failed", a search that could not read, "search.row.done", the
    // state a screen reader reads of a found task, and "search.clear", the
    // name of the field's clear button. Screen readers get more of the
    // program's own: common two for a disclosure's state ("common.expanded",
    // "common.collapsed") and item two for a step's button
    // ("item.card.stepMarkDone", "item.card.stepMarkUndone"). commandLine holds the program's command
    // line: its help, its exit codes and its complaints; companion one for
    // a capture set aside, "companion.setAside"; calendar one for the
    // quick-add title's length, "calendar.new.titleLimit".
    // storage holds three beside its three: "storage.damagedFile", a
    // database file SQLite finds malformed, and "storage.settingsReset" and
    // "storage.settingsResetFound", a damaged settings file set aside (with
    // the guest's workspace found again). format holds twelve beside its
    // fifteen: the weeks, months and years of a relative date further off
    // than a week ("format.weeksAgo", "format.lastWeek", "format.inWeeks",
    // "format.nextWeek" and the same of months and years).
    const std::pair<const char*, qsizetype> expected[] = {
        {"accountMerge", 35}, {"admin", 391}, {"ai", 305}, {"aiKeys", 37}, {"analyticsConsent", 11},
        {"assistant", 116}, {"auth", 29}, {"avatar", 45}, {"booking", 200}, {"calendar", 203}, {"circle", 82},
        {"commandLine", 31}, {"common", 21}, {"companion", 25}, {"dailies", 10}, {"desktop", 26}, {"deviceCalendars", 12},
        {"deviceStorage", 27}, {"discovery", 16}, {"due", 6}, {"dueGroup", 5}, {"dump", 41}, {"emails", 19},
        {"energy", 25}, {"feedback", 37}, {"finance", 378}, {"format", 27}, {"firstTaskGuide", 4}, {"goals", 65}, {"guest", 56},
        {"guests", 40}, {"guide", 19}, {"habits", 80}, {"hints", 11}, {"invite", 44}, {"islands", 545},
        {"item", 153}, {"loginApproval", 15}, {"look", 24}, {"meetingRemind", 12}, {"member", 5}, {"members", 3},
        {"mood", 8}, {"notifications", 68}, {"onboarding", 77}, {"onboardingFlow", 38}, {"pet", 21},
        {"presence", 38}, {"productMedia", 6}, {"quick", 10}, {"reminder", 4}, {"repeat", 53}, {"room", 96},
        {"route", 1}, {"search", 18}, {"settings", 103}, {"shell", 37}, {"signIn", 31}, {"smart", 8},
        {"spaceItems", 5}, {"spaces", 60}, {"storage", 18}, {"sync", 20}, {"system", 8}, {"tabs", 4},
        {"talk", 359}, {"telegramApp", 11}, {"telegramBot", 134}, {"telegramBusiness", 73}, {"today", 18},
        {"try", 189}, {"voice", 179}, {"watchface", 15}, {"whatsappSettings", 11}, {"widgets", 54},
    };
    QMap<QString, qsizetype> built;
    const auto& catalogue = L10n::detail::builtInCatalogue;
    for (qsizetype d = 0; d < catalogue.size; ++d)
        built.insert(catalogue.domains[d]->name.toString(), catalogue.domains[d]->size);

    QStringList problems;
    QMap<QString, qsizetype> wanted;
    for (const auto& [domain, count] : expected)
        wanted.insert(QString::fromUtf8(domain), count);
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (built.value(it.key(), -1) != it.value())
            problems << it.key() + u": "_s + QString::number(built.value(it.key(), 0)) + u" keys, expected "_s
                            + QString::number(it.value());
    }
    for (auto it = built.cbegin(); it != built.cend(); ++it) {
        if (!wanted.contains(it.key()))
            problems << it.key() + u": not a domain of the catalogue"_s;
    }
    reportProblems(problems);
    EXPECT_EQ(catalogue.keyCount(), 5011);

    qsizetype withPlaceholders = 0;
    qsizetype withPlurals = 0;
    for (const auto& key : source()) {
        withPlaceholders += key.params.isEmpty() ? 0 : 1;
        withPlurals += std::any_of(key.params.cbegin(), key.params.cend(), [](const Param& p) { return p.number; });
    }
    EXPECT_EQ(withPlaceholders, 621);
    EXPECT_EQ(withPlurals, 75);
}

TEST_F(CatalogueValidator, TablesHoldExactlyTheCatalogueTexts)
{
    const auto& bundled = L10n::bundled();
    QStringList problems;
    for (const QString& language : languages) {
        const L10n::Table& table = bundled.value(language);
        qsizetype written = 0;
        for (const auto& key : source()) {
            if (!key.texts.contains(language))
                continue;
            ++written;
            if (table.value(key.key) != key.texts.value(language))
                problems << key.key + u" ["_s + language + u"]: the table's text differs from the catalogue's"_s;
        }
        // A table key outside the catalogue's keys would make the counts differ.
        if (table.size() != written)
            problems << language + u": "_s + QString::number(table.size()) + u" texts, the catalogue has "_s
                            + QString::number(written);
    }
    reportProblems(problems);
    EXPECT_EQ(bundled.value(QStringLiteral("en")).size(), source().size());
}

TEST_F(CatalogueValidator, EveryTextParses)
{
    QStringList problems;
    for (const QString& language : languages) {
        const L10n::Table& table = L10n::bundled().value(language);
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            try {
                MessageFormat::parse(it.value());
            } catch (const MessageFormat::SyntaxError& error) {
                problems << it.key() + u" ["_s + language + u"]: "_s + error.description();
            }
        }
    }
    problems.sort();
    reportProblems(problems);
}

TEST_F(CatalogueValidator, LanguagesAgreeWithTheAccessorParameters)
{
    QStringList problems;
    for (const auto& key : source()) {
        QSet<QString> names;
        QSet<QString> counts;
        for (const Param& param : key.params) {
            names.insert(param.name);
            if (param.number)
                counts.insert(param.name);
        }
        for (auto text = key.texts.cbegin(); text != key.texts.cend(); ++text) {
            const auto usage = usageOf(text.value());
            if (!usage)
                continue; // reported by EveryTextParses
            const QString where = key.key + u" ["_s + text.key() + u"]: "_s;
            if (usage->names != names)
                problems << where + u"placeholders "_s + sorted(usage->names) + u", parameters "_s + sorted(names);
            if (usage->counts != counts)
                problems << where + u"plural counts "_s + sorted(usage->counts) + u", number parameters "_s
                                + sorted(counts);
        }
    }
    reportProblems(problems);
}

TEST_F(CatalogueValidator, PluralChoicesCarryTheBranchesOfTheirLanguage)
{
    const QSet<QString> russian{"one", "few", "many", "other"};
    const QSet<QString> twoForms{"one", "other"};
    QStringList problems;
    for (const auto& key : source()) {
        QMap<QString, QSet<QString>> exactByLanguage;
        for (auto text = key.texts.cbegin(); text != key.texts.cend(); ++text) {
            const auto usage = usageOf(text.value());
            if (!usage)
                continue;
            const QSet<QString>& wanted = text.key() == u"ru"_s ? russian : twoForms;
            QSet<QString> exact;
            for (const auto& [name, categories, exactSelectors] : usage->choices) {
                if (categories != wanted)
                    problems << key.key + u" ["_s + text.key() + u"]: plural "_s + name + u" has "_s + sorted(categories)
                                    + u", expected "_s + sorted(wanted);
                for (const QString& selector : exactSelectors)
                    exact.insert(name + selector);
            }
            exactByLanguage.insert(text.key(), exact);
        }
        const QSet<QString> english = exactByLanguage.value(QStringLiteral("en"));
        for (auto it = exactByLanguage.cbegin(); it != exactByLanguage.cend(); ++it) {
            if (it.value() != english)
                problems << key.key + u" ["_s + it.key() + u"]: exact branches "_s + sorted(it.value())
                                + u", English has "_s + sorted(english);
        }
    }
    reportProblems(problems);
}

// A count in running Russian text makes its noun agree ("1 файл", "3 файла",
// "5 файлов"), so a parameter that counts must be a number parameter with a
// plural choice (the agreement of number parameters and plural choices is
// checked above, in every language). A counting text parameter may stand
// before a unit abbreviation or a word that does not agree with a numeral,
// never before any other word or before a placeholder (a unit given as text
// cannot agree either). Kazakh nouns stay singular after a numeral, so for
// Kazakh the plural choices of the number parameters are all there is.
TEST_F(CatalogueValidator, CountsInRunningTextArePluralChoices)
{
    const QSet<QString> counting{"n", "count", "limit", "max", "total", "minutes", "hours", "seconds", "days"};
    const QSet<QString> invariant{u"из"_s,  u"на"_s,  u"в"_s,   u"одновременно"_s, u"энергии"_s, u"ч"_s,
                                  u"мин"_s, u"мин."_s, u"с"_s, u"сек"_s,          u"МБ"_s,      u"ГБ"_s};
    static const QRegularExpression placeholderThenWord(u"\\{(\\w+)\\}[ \\x{00A0}]+(\\{\\w+\\}|[^\\W\\d_][\\w.]*)"_s,
                                                            QRegularExpression::UseUnicodePropertiesOption);
    QStringList problems;
    for (const auto& key : source()) {
        QSet<QString> countingText;
        for (const Param& param : key.params) {
            if (!param.number && counting.contains(param.name))
                countingText.insert(param.name);
        }
        const QString russian = key.texts.value(QStringLiteral("ru"));
        for (auto match = placeholderThenWord.globalMatch(russian); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString next = found.captured(2);
            // A unit handed in as "{unit}" comes inflected by the caller.
            const bool unitGiven = next == u"{unit}"_s;
            if (countingText.contains(found.captured(1)) && !unitGiven
                && (next.startsWith(u'{') || !invariant.contains(next)))
                problems << key.key + u" [ru]: \u201c"_s + found.captured(0) + u"\u201d counts as text"_s;
        }
    }
    reportProblems(problems);
}

// Every key has its Kazakh and Russian text: a missing one would show the
// English text in a Kazakh or Russian program. Lists every key that lacks one.
TEST_F(CatalogueValidator, EveryKeyHasItsKazakhAndRussianText)
{
    QStringList problems;
    for (const auto& key : source()) {
        QStringList missing;
        for (const char* language : {"kk", "ru"}) {
            if (!key.texts.contains(QString::fromLatin1(language)))
                missing << QString::fromLatin1(language);
        }
        if (!missing.isEmpty())
            problems << key.domain + u": "_s + key.key + u" ["_s + missing.join(u' ') + u']';
    }
    reportProblems(problems);
}

// The program runs on a Linux desktop: no text calls this computer a Mac or
// sends the user to another system's settings panes. Texts about the phone
// app name the phone, which is right.
TEST_F(CatalogueValidator, NoTextCallsThisComputerAMac)
{
    static const QRegularExpression otherSystem(u"\\bMac\\b|System Settings|Системных настройках"_s);
    QStringList problems;
    for (const auto& key : source()) {
        for (auto it = key.texts.cbegin(); it != key.texts.cend(); ++it) {
            if (otherSystem.match(it.value()).hasMatch())
                problems << key.key + u" ["_s + it.key() + u"]: "_s + it.value();
        }
    }
    reportProblems(problems);
}

} // namespace catalogue_validator_test
