/*
 * Checks full-text search in the store, from the quoting of typed text to the order, cut and match
 * of the hits. The store tests fill a fresh in-memory store and search it, and lists of ids are
 * compared in order because position is part of the answer. Rows that no longer fit their item or
 * space are written straight into the tables with SQL. The last test compares the search with
 * everyRankedRow, a slow reference that reads the index itself, so the rules of ranking, matching
 * and cutting are spelled out there a second time.
 */
#include "store/LocalStore.h"
#include "store/search/SearchText.h"
#include "store/tests/StoreFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace store_fixtures;

namespace local_store_search_test {

QStringList hitIds(const SearchResults& results)
{
    QStringList ids;
    for (const SearchResults::ItemHit& hit : results.items)
        ids.append(hit.id());
    return ids;
}

// The answer read the long way: every matching row of the index in rank
// order, grouped, then every item and space they name, the done items put
// last and the lists cut.
SearchResults everyRankedRow(LocalStore& store, const QString& text, int limit)
{
    // Text without a usable term gives no query, and the answer is then the empty result rather
    // than an empty MATCH.
    const std::optional<QString> query = SearchText::query(text);
    if (!query)
        return SearchResults::empty();
    // One transaction covers the index, the items and the spaces, so all of them are read from the
    // same state.
    return store.database().read([&](SqliteTransaction& tx) {
        QStringList spaceIds;
        QStringList itemIds;
        // The best match so far of each item, by item id. The step id stays empty for titles and
        // notes.
        QHash<QString, QPair<QString, QString>> best;  // kind, step id
        // Lower is better: a title beats a step, and a step beats notes.
        const auto rank = [](const QString& kind) { return kind == "item_title" ? 0 : kind == "item_step" ? 1 : 2; };
        for (SqliteQuery rows = tx.query("SELECT kind, refId, stepId FROM search_index WHERE search_index MATCH ?"
                                         " ORDER BY rank",
                                         *query);
             rows.next();) {
            const QString kind = rows.text(0);
            const QString refId = rows.text(1);
            const QPair<QString, QString> match{kind, kind == "item_step" ? rows.text(2) : QString()};
            if (kind == "space") {
                // Only the first row of a space counts, which keeps the spaces in rank order.
                if (!spaceIds.contains(refId))
                    spaceIds.append(refId);
            } else if (!best.contains(refId)) {
                // The first row seen is the best ranked one and fixes the item's place. Later rows
                // can improve its match but never move it.
                itemIds.append(refId);
                best.insert(refId, match);
            } else if (rank(kind) < rank(best[refId].first)) {
                // The comparison is strict, so of two matching steps the better ranked one stays:
                // after a step (1) another step (1) changes nothing, while a title (0) replaces
                // it.
                best[refId] = match;
            }
        }
        // The hashes have no order of their own, so the loops below walk the id lists to keep the
        // rank.
        const QHash<QString, Item> items = LocalStore::itemsById(itemIds, tx);
        const QHash<QString, Space> spaces = LocalStore::spacesById(spaceIds, tx);
        QStringList itemSpaceIds;
        for (const Item& item : items)
            itemSpaceIds.append(item.spaceId);
        const QHash<QString, Space> itemSpaces = LocalStore::spacesById(itemSpaceIds, tx);
        SearchResults results;
        for (const QString& id : itemIds) {
            // An id without an item is dropped before the cut, so it uses up none of the limit.
            if (!items.contains(id))
                continue;
            const Item& item = items[id];
            SearchResults::Match match = SearchResults::Match::title();
            if (best[id].first == "item_notes") {
                match = SearchResults::Match::notes();
            } else if (best[id].first == "item_step") {
                // The empty title stands when the item no longer has the step that the index row
                // names.
                match = SearchResults::Match::step(QString());
                for (const ItemStep& step : item.allSteps()) {
                    if (step.id == best[id].second) {
                        match = SearchResults::Match::step(step.title);
                        break;
                    }
                }
            }
            // An item whose space is not found is still a hit, with an empty space name.
            const QString spaceName = itemSpaces.contains(item.spaceId) ? itemSpaces[item.spaceId].name : QString();
            results.items.append({item, spaceName, match});
        }
        // The partition has to be stable: it moves done items to the end but keeps the rank order
        // within both groups.
        std::stable_partition(results.items.begin(), results.items.end(),
                              [](const SearchResults::ItemHit& hit) { return !hit.item.isDone(); });
        // Cutting before the partition would let a well-ranked done item push out an open one. A
        // limit of 0 leaves no items.
        results.items = results.items.mid(0, limit);
        for (const QString& id : spaceIds) {
            // Spaces have the limit to themselves, and ids without a stored space do not count
            // towards it.
            if (spaces.contains(id) && results.spaces.size() < limit)
                results.spaces.append({spaces[id]});
        }
        return results;
    });
}

// Filler that lengthens a text and so lowers its rank. It starts with a blank and can be appended
// directly: "Garden" + words(2) is "Garden w w".
QString words(int count)
{
    return QStringLiteral(" w").repeated(count);
}

}  // namespace local_store_search_test

using namespace local_store_search_test;

// Each word is folded to lower case, quoted and given a star, so it matches as a prefix and the
// query language sees no operator in it.
TEST(SearchText, TypedTextBecomesQuotedPrefixTerms)
{
    struct Case {
        QString typed;
        std::optional<QString> query;
    };
    // A single character is too little to search for, yet "a b" gives two terms. Of seven words
    // the first five are kept, and punctuation separates words, so "don't" becomes two terms.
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
    // Folding alone keeps the blanks between words and adds no quotes.
    EXPECT_EQ(SearchText::fold("ЁлКа Ё"), "елка е");
}

TEST(LocalStoreSearch, FindsYoAndYeBothWaysAndEveryPrefixInOneRow)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Дача")});
    store->upsertItem(item("i1", "Новогодняя ёлка"));
    store->upsertItem(item("i2", "Купить елку"));
    store->upsertItem(withNotes(item("i3", "Купить хлеб"), "и молоко"));

    // Both spellings fold to the same letters, so one query finds the item written with either of
    // them.
    EXPECT_EQ(hitIds(store->search("ёлк", 30)).size(), 2);
    // The folded word "елка" is a prefix of the first title's word but not of "елку", so the
    // second item stays out.
    EXPECT_EQ(hitIds(store->search("ЕЛКА", 30)), QStringList{"i1"});
    // Every term must begin some word of the same row. The third item has a word for "куп" but
    // none for "ел".
    EXPECT_EQ(hitIds(store->search("куп ел", 30)), QStringList{"i2"});
    // Two words in the title and the third in the notes are not one row.
    EXPECT_TRUE(store->search("купить хлеб молоко", 30).items.isEmpty());
    EXPECT_EQ(store->search("куп", 30).items.at(0).spaceName, "Дача");
    // Words starting with this letter are stored, but one letter makes no query.
    EXPECT_EQ(store->search("к", 30), SearchResults::empty());
}

// Saving an unchanged list must leave the database untouched, while a change of name, order or
// number must reach both the stored spaces and the search index.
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
        // A new store for each case keeps the writes of one case out of the next.
        auto store = memoryStore();
        store->saveSpaces(stored);
        // total_changes() counts the rows a connection has inserted, updated or deleted since it
        // was opened, so an equal value afterwards means that no row was written.
        const QStringList before = column(*store, "SELECT total_changes()");
        store->saveSpaces(c.saved);
        EXPECT_EQ(column(*store, "SELECT total_changes()") != before, c.writes);
        QStringList names;
        for (const Space& space : store->spaces())
            names.append(space.name);
        QStringList expected;
        for (const Space& space : c.saved)
            expected.append(space.name);
        // The lists are compared in order, which is what makes the reordered case count as a
        // change.
        EXPECT_EQ(names, expected);
        // The whole space is compared, not its id alone: after the renaming s1 is still there, but
        // the old name must no longer be found.
        EXPECT_EQ(store->search("дач", 30).spaces.size(), c.saved.contains(stored[0]) ? 1 : 0);
    }
}

TEST(LocalStoreSearch, InjectionTextsSearchAsPlainWords)
{
    auto store = memoryStore();
    // The title holds the operators of the query language as ordinary words, so they can be found
    // as such.
    store->upsertItem(item("i1", R"(Say "hello" OR near NEAR(x) * star)"));
    store->upsertItem(item("i2", "Other"));
    const QStringList texts{R"(say "hello)",  R"(" OR "")",    "hello*",        "NEAR(hello say)",
                            "OR hello",       "hello AND x",  "'; DROP TABLE item; --", "star -other",
                            R"(""""hello"")", "{say} ^hello"};
    // Unbalanced quotes, brackets and stray operators would be syntax errors if they reached MATCH
    // unquoted.
    for (const QString& text : texts) {
        EXPECT_NO_THROW(store->search(text, 30)) << text.toStdString();
    }
    EXPECT_EQ(hitIds(store->search(R"(" OR "")", 30)), QStringList{"i1"});  // the word "or"
    // This asks for the three words near, hello and say, in any order and at any distance.
    EXPECT_EQ(hitIds(store->search("NEAR(hello say)", 30)), QStringList{"i1"});
    EXPECT_TRUE(store->search("hello AND x", 30).items.isEmpty());  // "and" is just a missing word
    EXPECT_TRUE(store->search("'; DROP TABLE item; --", 30).items.isEmpty());
    // Both items are still stored after all the texts have been searched.
    EXPECT_EQ(store->items(LocalStore::Filter::all()).size(), 2);
}

TEST(LocalStoreSearch, DoneItemsComeLastAndTheLimitCutsAfterThat)
{
    auto store = memoryStore();
    for (int i = 0; i < 40; ++i) {
        // Shorter titles rank better; the best-ranked half is done.
        const QString title = "report" + QString(" x").repeated(i);
        // Items 0 to 19 are done. From 20 on the even ones are open and the odd ones archived, and
        // archived does not count as done.
        const ItemStatus status = i < 20 ? ItemStatus::done : (i % 2 ? ItemStatus::archived : ItemStatus::open);
        store->upsertItem(withStatus(item(QStringLiteral("i%1").arg(i, 2, 10, QLatin1Char('0')), title), status));
    }
    // The 20 items that are not done take the first places and leave 10 of the 30 to the done
    // ones, which are i00 to i09.
    const SearchResults results = store->search("report", 30);
    // The loops below index up to 29, so a shorter list has to end the test here.
    ASSERT_EQ(results.items.size(), 30);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(results.items[i].item.isDone()) << i;
    for (int i = 20; i < 30; ++i)
        EXPECT_TRUE(results.items[i].item.isDone()) << i;
    // Number 20 has the shortest title among those not done.
    EXPECT_EQ(results.items[0].id(), "i20");
    EXPECT_EQ(results.items[20].id(), "i00");
    EXPECT_EQ(results.items[29].id(), "i09");
}

// Several rows of one item give one hit: a title match wins over a step, a step over notes, and
// rows that lead to no stored item or space give nothing.
TEST(LocalStoreSearch, EachItemIsListedOnceWithItsBestMatch)
{
    auto store = memoryStore();
    store->saveSpaces({space("s1", "Garden"), space("s2", "Garden tools"), space("s3", "Garage")});
    store->upsertItem(withNotes(item("title+notes", "Garden hose"), "garden notes"));
    store->upsertItem(withNotes(withSteps(item("step+notes", "Buy"), {{"a", "garden gloves"}, {"b", "rake"}}),
                                "for the garden"));
    store->upsertItem(withNotes(item("notes", "Buy"), "garden soil"));
    // Its space "gone" is never saved.
    store->upsertItem(item("orphan", "Garden chair", 1, "gone"));
    // The rows go in by SQL because they contradict the stored items, which saving an item would
    // not produce.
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
        // A missing id gives a match that no item here has, so the comparison fails instead of
        // reading past the end.
        return hit == results.items.end() ? SearchResults::Match::step("not found") : hit->match;
    };
    EXPECT_EQ(results.items.size(), 4);
    EXPECT_EQ(matchOf("title+notes"), SearchResults::Match::title());
    EXPECT_EQ(matchOf("step+notes"), SearchResults::Match::step("garden gloves"));
    // The leftover step row outranks the notes as a kind of match, but its step is gone, so the
    // step title is empty.
    EXPECT_EQ(matchOf("notes"), SearchResults::Match::step(""));
    EXPECT_EQ(matchOf("orphan"), SearchResults::Match::title());
    for (const SearchResults::ItemHit& hit : results.items)
        EXPECT_EQ(hit.spaceName, hit.id() == "orphan" ? "" : "Garden") << hit.id().toStdString();

    QStringList spaceIds;
    for (const SearchResults::SpaceHit& hit : results.spaces)
        spaceIds.append(hit.id());
    // Which space ranks first is not the point here, so the ids are sorted. "Garage" does not
    // begin with the searched word.
    spaceIds.sort();
    EXPECT_EQ(spaceIds, (QStringList{"s1", "s2"}));
    EXPECT_EQ(store->search("garden", 1).spaces.size(), 1);
    EXPECT_EQ(store->search("garden", 1).items.size(), 1);  // the broken row gives way
    EXPECT_TRUE(results.people.isEmpty());
}

TEST(LocalStoreSearch, HitsFollowTheIndexRankWhereverTheyMatched)
{
    auto store = memoryStore();
    // The index ranks a short text above a long one, whichever field holds it.
    store->upsertItem(withNotes(item("both", "Paint the garage door now please"), "paint"));
    // The matching step has two words. That places it behind the one-word notes of "both" and
    // ahead of the five-word title.
    store->upsertItem(withSteps(item("step", "Buy"), {{"a", "paint it"}}));
    store->upsertItem(item("long title", "Paint the whole house blue"));
    store->upsertItem(withStatus(item("done", "Paint"), ItemStatus::done));
    const SearchResults results = store->search("paint", 30);
    // "both" leads through its notes, although its match is the title. "done" has an equally short
    // text but comes last because of its status.
    EXPECT_EQ(hitIds(results), (QStringList{"both", "step", "long title", "done"}));
    // An item stands where its best-ranked row does, with its best match.
    EXPECT_EQ(results.items.at(0).match, SearchResults::Match::title());
    EXPECT_EQ(results.items.at(1).match, SearchResults::Match::step("paint it"));

    // A change of state moves the item: reopened it takes its rank, done it trails.
    store->upsertItem(item("done", "Paint", 2));
    // The texts are the same as before, so the new order comes from the two statuses alone.
    store->upsertItem(withStatus(withNotes(item("both", "Paint the garage door now please", 2), "paint"),
                                 ItemStatus::done));
    EXPECT_EQ(hitIds(store->search("paint", 30)), (QStringList{"done", "step", "long title", "both"}));
}

TEST(LocalStoreSearch, ReadsTheShownItemsAndSpacesInOneStatementEach)
{
    auto store = memoryStore();
    QList<Space> spaces;
    for (int i = 0; i < 5; ++i)
        spaces.append(space(QStringLiteral("s%1").arg(i), "Report room" + QString(" x").repeated(i)));
    store->saveSpaces(spaces);
    // With 300 matching items and a limit of 5, reading every matching item or one item at a time
    // would show in the counts below.
    for (int i = 0; i < 300; ++i)
        store->upsertItem(item(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0')), "report" + QString(" x").repeated(i)));
    // A statement's steps follow one another: a run of steps is one read.
    int itemReads = 0;
    int spaceReads = 0;
    QByteArray previous;
    // The hook receives the SQL text of each step. A statement is counted when its text differs
    // from that of the step before.
    store->database().setStepHook([&](const QByteArray& sql) {
        if (sql != previous) {
            // The blank after the table name keeps out longer names that begin the same way.
            itemReads += sql.contains("FROM item ") ? 1 : 0;
            spaceReads += sql.contains("FROM space ") ? 1 : 0;
        }
        previous = sql;
    });
    const SearchResults results = store->search("rep", 5);
    // The hook refers to local variables that are destroyed before the store, so it is taken off
    // as soon as the search is over.
    store->database().setStepHook({});
    EXPECT_EQ(hitIds(results), (QStringList{"i000", "i001", "i002", "i003", "i004"}));
    EXPECT_EQ(results.spaces.size(), 5);
    EXPECT_EQ(itemReads, 1);
    // The spaces found, and the names of the shown items' space.
    EXPECT_LE(spaceReads, 2);
}

TEST(LocalStoreSearch, AnswersHoweverManyRowsMatch)
{
    auto store = memoryStore();
    store->upsertItem(item("stored", "report of the year"));
    // More matching rows than SQLite binds values in one statement, of items
    // that are not stored (as after a reset before a full resynchronisation).
    store->database().write([](SqliteTransaction& tx) {
        // The recursion starts at 1 and stops at 40000, above SQLite's usual limit of 32766 bound
        // values. Each row is the single word "report", which ranks above the four-word title of
        // the stored item.
        tx.run("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 40000)"
               " INSERT INTO search_index (kind, refId, stepId, text) SELECT 'item_title', 'gone-' || x, NULL,"
               " 'report' FROM n");
    });
    // The one real hit lies below all the rows that lead nowhere, so the search has to read on
    // past them.
    EXPECT_EQ(hitIds(store->search("report", 30)), QStringList{"stored"});
}

// However few hits are asked for, the search finds what reading every
// matching row finds, in the same order and with the same matches: the
// index ranks a short text above a long one, so here items are first found
// by their notes or a step and matched better by rows far below, a space
// matches far down, and rows of deleted items, of a payload that no longer
// decodes and of a space that is not stored stand among them.
TEST(LocalStoreSearch, FindsWhatReadingEveryRankedRowFinds)
{
    auto store = memoryStore();
    // The space "far" has 171 words and matches deep in the ranking. "broken" loses its payload
    // further down.
    QList<Space> spaces{space("s1", "Garden"), space("far", "Garden" + words(170)), space("broken", "Garden beds")};
    store->saveSpaces(spaces);
    for (int i = 0; i < 150; ++i) {
        // Multiples of 3 are done, and the remaining multiples of 7 are archived: 7 is archived,
        // 21 is done.
        const ItemStatus status = i % 3 == 0 ? ItemStatus::done : i % 7 == 0 ? ItemStatus::archived : ItemStatus::open;
        store->upsertItem(withStatus(item(QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0')), "Garden" + words(3 + i)),
                                     status));
    }
    // The one-word notes bring this item to the top, while its title row of 201 words lies near
    // the bottom.
    store->upsertItem(withNotes(item("late title", "Garden" + words(200)), "garden"));
    // Found first by its notes of two words, then matched better by step b with 101 words. Step c,
    // with 121, comes too late to replace it.
    store->upsertItem(withNotes(withSteps(item("late step", "Buy seeds"),
                                          {{"a", "weed"}, {"b", "garden" + words(100)}, {"c", "garden" + words(120)}}),
                                "garden w"));
    store->upsertItem(withStatus(withNotes(item("done late title", "Garden" + words(180)), "garden"), ItemStatus::done));
    store->database().write([](SqliteTransaction& tx) {
        // All six items touched here and in the next statement are open, so each would take a
        // place among the early hits if its leftover row were counted.
        tx.run("DELETE FROM item WHERE id IN ('i001', 'i004', 'i040')");
        tx.run("UPDATE item SET payload = '{}' WHERE id IN ('i002', 'i005', 'i050')");
        tx.run("UPDATE space SET payload = '{}' WHERE id = 'broken'");
        tx.run("INSERT INTO search_index (kind, refId, stepId, text) VALUES ('space', 'not stored', NULL, 'garden')");
    });

    // The first text matches rows of every kind, the second needs two words in one row and so
    // skips a bare "garden", and the third is found in a single step.
    for (const QString& text : {QStringLiteral("garden"), QStringLiteral("ga w"), QStringLiteral("weed")}) {
        // The limits run from none to more than the 153 items saved above.
        for (const int limit : {0, 1, 2, 3, 5, 30, 300}) {
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(limit));
            const SearchResults expected = everyRankedRow(*store, text, limit);
            const SearchResults results = store->search(text, limit);
            // The full comparison below covers the ids too, but this one shows which of them
            // differ.
            EXPECT_EQ(hitIds(results), hitIds(expected));
            EXPECT_EQ(results, expected);
        }
    }
    // The fixture holds what it is meant to: early hits matched better below.
    const SearchResults few = store->search("garden", 2);
    // "done late title" has the same one-word notes as the first hit but is done, so it does not
    // appear among these two.
    ASSERT_EQ(hitIds(few), (QStringList{"late title", "late step"}));
    EXPECT_EQ(few.items[0].match, SearchResults::Match::title());
    EXPECT_EQ(few.items[1].match, SearchResults::Match::step("garden" + words(100)));
    ASSERT_EQ(few.spaces.size(), 2);
    // The space that is not stored and the one that no longer decodes are passed over, so the
    // second place goes to the long name.
    EXPECT_EQ(few.spaces[1].id(), "far");
}
