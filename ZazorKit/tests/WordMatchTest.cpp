/*
 * Checks matching a spoken or typed phrase to titles. Words are first cut to stems; titles are
 * then ranked by how many of the phrase's stems they contain, and the limit is applied to the
 * ranked result. Small wrappers turn UTF-8 literals into the Qt types.
 */
#include "ZazorKit/assistant/WordMatch.h"

#include <gtest/gtest.h>

namespace word_match_test {

struct Titled {
    QString title;
    bool operator==(const Titled&) const = default;
};

QList<Titled> titled(std::initializer_list<const char*> titles)
{
    QList<Titled> items;
    for (const char* title : titles)
        items.append({QString::fromUtf8(title)});
    return items;
}

QStringList named(const char* phrase, const QList<Titled>& items, int limit = 5)
{
    QStringList titles;
    for (const Titled& item : WordMatch::named(QString::fromUtf8(phrase), items, &Titled::title, limit))
        titles.append(item.title);
    return titles;
}

QStringList utf8(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

TEST(WordMatch, WordsAreStemsOfRealWords)
{
    // Case, punctuation and endings go, and the filler word is dropped.
    EXPECT_EQ(WordMatch::words(QString::fromUtf8("Купить молоко, надо!")), utf8({"купи", "моло"}));
    // "ё" is folded to "е", so both spellings match.
    EXPECT_EQ(WordMatch::words(QString::fromUtf8("Ёлку нарядить")), utf8({"елк", "наряди"}));
    // Latin letters are turned into Cyrillic before stemming.
    EXPECT_EQ(WordMatch::words("moloko"), utf8({"моло"}));
    EXPECT_EQ(WordMatch::words(QString::fromUtf8("это дело для ...")), QStringList());
}

TEST(WordMatch, RanksByShareThenUnmatchedWordsThenOrder)
{
    const QList<Titled> items = titled({"Молоко", "Купить молоко и хлеб", "Хлеб"});
    // The first title holds both words, "Молоко" one of two, "Хлеб" none.
    EXPECT_EQ(named("Купить молоко", items), utf8({"Купить молоко и хлеб", "Молоко"}));
    // Both titles match fully; the one without extra words leads.
    EXPECT_EQ(named("moloko", items), utf8({"Молоко", "Купить молоко и хлеб"}));
    EXPECT_EQ(named("Ёлку нарядить", titled({"Елка"})), utf8({"Елка"}));
    EXPECT_EQ(named("молок", titled({"молоко"})), utf8({"молоко"}));
    // One of three phrase words is too little.
    EXPECT_TRUE(named("молоко хлеб сыр", titled({"Молоко"})).isEmpty());
    // Half of the phrase is enough, unlike the third above.
    EXPECT_EQ(named("хлеб молоко", titled({"Хлеб", "Молоко"})), utf8({"Хлеб", "Молоко"}));
}

TEST(WordMatch, EmptyPhrasesTitlesAndLimits)
{
    const QList<Titled> items = titled({"Молоко", "", "Молоко свежее"});
    // A phrase of filler words has no stems, so it matches nothing rather than everything.
    EXPECT_TRUE(named("это для", items).isEmpty());
    EXPECT_TRUE(named("!!", items).isEmpty());
    EXPECT_TRUE(named("молоко", items, 0).isEmpty());
    EXPECT_EQ(named("молоко", items, 1), utf8({"Молоко"}));
    EXPECT_EQ(named("молоко", items, 10), utf8({"Молоко", "Молоко свежее"}));
}

}  // namespace word_match_test
