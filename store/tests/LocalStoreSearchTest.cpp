#include "store/LocalStore.h"
#include "store/search/SearchText.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

using namespace store_fixtures;

namespace local_store_search_test {

QStringList hitIds(const SearchResults& results)
{
    QStringList ids;
    for (const SearchResults::ItemHit& hit : results.items)
        ids.append(hit.id());
    return ids;
}

}  // namespace local_store_search_test

using namespace local_store_search_test;

TEST(SearchText, TypedTextBecomesQuotedPrefixTerms)
{
    struct Case {
        QString typed;
        std::optional<QString> query;
    };
    const QList<Case> cases{
        {"Купить молоко!", R"("купить"* "молоко"*)"},
        {"ЁЖИК", R"("ежик"*)"},
        {"x", std::nullopt},
        {"...", std::nullopt},
        {"", std::nullopt},
        {"a b", R"("a"* "b"*)"},
        {"one two three four five six seven", R"("one"* "two"* "three"* "four"* "five"*)"},
        {"don't-stop_now", R"("don"* "t"* "stop"* "now"*)"},
        {"😀 tea", R"("tea"*)"},
        {"e\u0301", std::nullopt},  // one character made of a letter and its mark
        // Operators and quotes of the query language are never passed through.
        {R"(a" OR "b)", R"("a"* "or"* "b"*)"},
        {"milk* NEAR(bread)", R"("milk"* "near"* "bread"*)"},
        {"title:x -y ^z", R"("title"* "x"* "y"* "z"*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchText::query(c.typed), c.query) << c.typed.toStdString();
    EXPECT_EQ(SearchText::fold("ЁлКа Ё"), "елка е");
}

TEST(LocalStoreSearch, FindsYoAndYeBothWaysAndEveryPrefixInOneRow)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дача")});
    store->upsertItem(item("i1", "Новогодняя ёлка"));
    store->upsertItem(item("i2", "Купить елку"));
    store->upsertItem(withNotes(item("i3", "Купить хлеб"), "и молоко"));

    EXPECT_EQ(hitIds(store->search("ёлк", 30)).size(), 2);
    EXPECT_EQ(hitIds(store->search("ЕЛКА", 30)), QStringList{"i1"});
    EXPECT_EQ(hitIds(store->search("куп ел", 30)), QStringList{"i2"});
    // Two words in the title and the third in the notes are not one row.
    EXPECT_TRUE(store->search("купить хлеб молоко", 30).items.isEmpty());
    EXPECT_EQ(store->search("куп", 30).items.at(0).spaceName, "Дача");
    EXPECT_EQ(store->search("к", 30), SearchResults::empty());
}

TEST(LocalStoreSearch, SavingTheSameSpacesAgainWritesNothing)
{
    const QList<Space> stored{space("s1", "Дача"), space("s2", "Work")};
    struct Case {
        const char* name;
        QList<Space> saved;
        bool writes;
    };
    const QList<Case> cases{
        {"the same", stored, false},
        {"renamed", {space("s1", "Дом"), space("s2", "Work")}, true},
        {"reordered", {stored[1], stored[0]}, true},
        {"one fewer", {stored[0]}, true},
        {"one more", {stored[0], stored[1], space("s3", "Garage")}, true},
        {"none", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = memoryStore();
        store->saveSpaces(stored);
        const QStringList before = column(*store, "SELECT total_changes()");
        store->saveSpaces(c.saved);
        EXPECT_EQ(column(*store, "SELECT total_changes()") != before, c.writes);
        QStringList names;
        for (const Space& space : store->spaces())
            names.append(space.name);
        QStringList expected;
        for (const Space& space : c.saved)
            expected.append(space.name);
        EXPECT_EQ(names, expected);
        EXPECT_EQ(store->search("дач", 30).spaces.size(), c.saved.contains(stored[0]) ? 1 : 0);
    }
}

TEST(LocalStoreSearch, InjectionTextsSearchAsPlainWords)
{
    auto store = memoryStore();
    store->upsertItem(item("i1", R"(Say "hello" OR near NEAR(x) * star)"));
    store->upsertItem(item("i2", "Other"));
    const QStringList texts{R"(say "hello)",  R"(" OR "")",    "hello*",        "NEAR(hello say)",
                            "OR hello",       "hello AND x",  "'; DROP TABLE item; --", "star -other",
                            R"(""""hello"")", "{say} ^hello"};
    for (const QString& text : texts) {
        EXPECT_NO_THROW(store->search(text, 30)) << text.toStdString();
    }
    EXPECT_EQ(hitIds(store->search(R"(" OR "")", 30)), QStringList{"i1"});  // the word "or"
    EXPECT_EQ(hitIds(store->search("NEAR(hello say)", 30)), QStringList{"i1"});
    EXPECT_TRUE(store->search("hello AND x", 30).items.isEmpty());  // "and" is just a missing word
    EXPECT_TRUE(store->search("'; DROP TABLE item; --", 30).items.isEmpty());
    EXPECT_EQ(store->items(LocalStore::Filter::all()).size(), 2);
}

TEST(LocalStoreSearch, DoneItemsComeLastAndTheLimitCutsAfterThat)
{
    auto store = memoryStore();
    for (int i = 0; i < 40; ++i) {
        // Shorter titles rank better; the best-ranked half is done.
        const QString title = "report" + QString(" x").repeated(i);
        const ItemStatus status = i < 20 ? ItemStatus::done : (i % 2 ? ItemStatus::archived : ItemStatus::open);
        store->upsertItem(withStatus(item(QStringLiteral("i%1").arg(i, 2, 10, QLatin1Char('0')), title), status));
    }
    const SearchResults results = store->search("report", 30);
    ASSERT_EQ(results.items.size(), 30);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(results.items[i].item.isDone()) << i;
    for (int i = 20; i < 30; ++i)
        EXPECT_TRUE(results.items[i].item.isDone()) << i;
    EXPECT_EQ(results.items[0].id(), "i20");
    EXPECT_EQ(results.items[20].id(), "i00");
    EXPECT_EQ(results.items[29].id(), "i09");
}

TEST(LocalStoreSearch, EachItemIsListedOnceWithItsBestMatch)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Garden"), space("s2", "Garden tools"), space("s3", "Garage")});
    store->upsertItem(withNotes(item("title+notes", "Garden hose"), "garden notes"));
    store->upsertItem(withNotes(withSteps(item("step+notes", "Buy"), {{"a", "garden gloves"}, {"b", "rake"}}),
                                "for the garden"));
    store->upsertItem(withNotes(item("notes", "Buy"), "garden soil"));
    store->upsertItem(item("orphan", "Garden chair", 1, "gone"));
    store->database().write([](SqliteTransaction& tx) {
        // An index row of a step that has since been removed from its item.
        tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('item_step', 'notes', 'old', 'garden bed')");
        // An item whose payload no longer decodes.
        tx.run("INSERT INTO item (id, spaceId, status, version, payload) VALUES ('broken', 's1', 'open', 1, '{}')");
        tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('item_title', 'broken', NULL, 'garden')");
        // And rows whose item or space row is gone.
        tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('item_title', 'deleted', NULL, 'garden')");
        tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('space', 'deleted', NULL, 'garden')");
    });

    const SearchResults results = store->search("garden", 30);
    auto matchOf = [&](const QString& id) {
        const auto hit = std::find_if(results.items.begin(), results.items.end(),
                                      [&](const SearchResults::ItemHit& candidate) { return candidate.id() == id; });
        return hit == results.items.end() ? SearchResults::Match::step("not found") : hit->match;
    };
    EXPECT_EQ(results.items.size(), 4);
    EXPECT_EQ(matchOf("title+notes"), SearchResults::Match::title());
    EXPECT_EQ(matchOf("step+notes"), SearchResults::Match::step("garden gloves"));
    EXPECT_EQ(matchOf("notes"), SearchResults::Match::step(""));
    EXPECT_EQ(matchOf("orphan"), SearchResults::Match::title());
    for (const SearchResults::ItemHit& hit : results.items)
        EXPECT_EQ(hit.spaceName, hit.id() == "orphan" ? "" : "Garden") << hit.id().toStdString();

    QStringList spaceIds;
    for (const SearchResults::SpaceHit& hit : results.spaces)
        spaceIds.append(hit.id());
    spaceIds.sort();
    EXPECT_EQ(spaceIds, (QStringList{"s1", "s2"}));
    EXPECT_EQ(store->search("garden", 1).spaces.size(), 1);
    EXPECT_EQ(store->search("garden", 1).items.size(), 1);  // the broken row gives way
    EXPECT_TRUE(results.people.isEmpty());
}

TEST(LocalStoreSearch, TitleMatchesComeBeforeStepsAndNotesAndShorterTextsFirst)
{
    auto store = memoryStore();
    store->upsertItem(withNotes(item("notes", "Buy"), "paint"));
    store->upsertItem(withSteps(item("step", "Buy"), {{"a", "paint the fence"}}));
    store->upsertItem(item("long title", "Paint the whole house blue"));
    store->upsertItem(item("short title", "Paint walls"));
    store->upsertItem(withStatus(item("done title", "Paint"), ItemStatus::done));
    store->upsertItem(item("later twin", "Paint walls"));  // an equal key: the older row first
    EXPECT_EQ(hitIds(store->search("paint", 30)),
              (QStringList{"short title", "later twin", "long title", "step", "notes", "done title"}));

    // A change of state moves the item's rows: reopened it leads, done it trails.
    store->upsertItem(item("done title", "Paint", 2));
    store->upsertItem(withStatus(item("short title", "Paint walls", 2), ItemStatus::done));
    EXPECT_EQ(hitIds(store->search("paint", 3)), (QStringList{"done title", "later twin", "long title"}));
    EXPECT_EQ(hitIds(store->search("paint", 30)).last(), "short title");
}

TEST(LocalStoreSearch, AmongTitleMatchesFewerWordsComeFirstHoweverLongThey)
{
    TempDir dir;
    auto store = LocalStore::open(dir.filePath("zazor-u1.sqlite"));
    // Stored worst first, so that the age of a row decides nothing.
    store->upsertItem(item("four short words", "Paint it up now"));              // 4 words, 15 characters
    store->upsertItem(item("two long words", "Paint extraordinarily"));          // 2 words, 21 characters
    store->upsertItem(item("three words", "Paint extraordinarily tall"));      // 3 words, 26 characters
    store->upsertItem(item("two short words", "Paint walls"));                   // 2 words, 11 characters
    EXPECT_EQ(hitIds(store->search("paint", 30)),
              (QStringList{"two short words", "two long words", "three words", "four short words"}));
}

TEST(LocalStoreSearch, ReadsOnlyTheItemsItShowsHoweverManyMatch)
{
    auto store = memoryStore();
    for (int i = 0; i < 300; ++i)
        store->upsertItem(withStatus(item(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0')), "report"),
                                     i < 200 ? ItemStatus::done : ItemStatus::open));
    int itemReads = 0;
    store->database().setStepHook([&](const QByteArray& sql) {
        if (sql.contains("FROM item "))
            ++itemReads;
    });
    const SearchResults results = store->search("rep", 5);
    store->database().setStepHook({});
    EXPECT_EQ(hitIds(results), (QStringList{"i200", "i201", "i202", "i203", "i204"}));
    EXPECT_EQ(itemReads, 5);
}
