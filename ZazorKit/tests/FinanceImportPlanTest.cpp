/*
 * Checks the plan for importing a bank statement: what can be chosen for each statement category
 * and account, what a choice does to the decision, and what is finally sent. A choice travels as a
 * short text such as "cat:food", "tr:card" or "obj:car"; targetOptions() offers these texts,
 * applyTarget() turns one into a decision, and targetValue() reads it back from a decision. body()
 * then filters the decisions against the preview. The tests share a small overview whose entries
 * are picked to hit the special cases. The functions take their input as arguments, so the order
 * of calls matters just where a result is passed on.
 */
#include "ZazorKit/finance/FinanceImportPlan.h"

#include "testing/LanguageScope.h"

#include <gtest/gtest.h>

#include <limits>

namespace finance_import_plan_tests {

using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceAccountKind;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOverview;
using FinanceImportPlan::CategoryDecision;
using FinanceImportPlan::Option;
using FinanceImportPlan::PreviewCategory;
using Action = CategoryDecision::ActionPayload;
using ObjectKind = CategoryDecision::ObjectPayload::KindPayload;

FinanceCategory category(const char* id, const QString& name, std::optional<QString> parent = std::nullopt,
                         FinanceCategory::KindPayload kind = FinanceCategory::KindPayload::expense,
                         bool archived = false, std::optional<QString> baseKey = std::nullopt)
{
    FinanceCategory c;
    c.id = QString::fromLatin1(id);
    c.name = name;
    c.parentId = parent;
    c.kind = kind;
    c.archived = archived;
    c.baseKey = baseKey;
    return c;
}

// Accounts are cash accounts with a balance of zero in each currency; which currencies they hold
// is what matters to the tests.
FinanceAccount account(const char* id, const char* name, QStringList assets, bool archived = false)
{
    FinanceAccount a;
    a.id = QString::fromLatin1(id);
    a.name = QString::fromLatin1(name);
    a.kind = FinanceAccountKind::cash;
    a.archived = archived;
    for (const QString& code : assets)
        a.assets.append({code, QStringLiteral("0")});
    return a;
}

// "Lost" points to a parent that does not exist, "Family" is archived, "Salary" is income, and
// "Auto" carries the base key that marks the car category. "Closed" is an archived account.
FinanceOverview overview()
{
    FinanceOverview o;
    o.categories = {category("food", "Food"),
                    category("cafe", "Cafe", QStringLiteral("food")),
                    category("car", "Auto", std::nullopt, FinanceCategory::KindPayload::expense, false, "car"),
                    category("orphan", "Lost", QStringLiteral("gone")),
                    category("old", "Family", std::nullopt, FinanceCategory::KindPayload::expense, true),
                    category("salary", "Salary", std::nullopt, FinanceCategory::KindPayload::income),
                    category("bakery", "Bakery")};
    o.accounts = {account("card", "Card", {"KZT"}), account("usd", "Dollars", {"USD"}),
                  account("closed", "Closed", {"KZT"}, true)};
    return o;
}

// A statement category of three rows whose suggestion names neither an existing category nor a new
// one. The suggestion repeats the key, because decisions are stored under it.
PreviewCategory statement(const QString& name, PreviewCategory::KindPayload kind = PreviewCategory::KindPayload::expense)
{
    PreviewCategory c;
    c.key = QStringLiteral("k-") + name;
    c.name = name;
    c.kind = kind;
    c.rows = 3;
    c.suggestion.key = c.key;
    c.suggestion.action = Action::category;
    return c;
}

QStringList values(const QList<Option>& options)
{
    QStringList result;
    for (const Option& option : options)
        result.append(option.value);
    return result;
}

TEST(FinanceImportPlanTest, Clip)
{
    // The limit counts UTF-16 units, and a text within it comes back unchanged.
    EXPECT_EQ(FinanceImportPlan::clip(QString(61, u'a'), 60), QString(60, u'a'));
    EXPECT_EQ(FinanceImportPlan::clip("short", 60), "short");
    // A two-unit emoji that would end at unit 61 goes whole.
    EXPECT_EQ(FinanceImportPlan::clip(QString(59, u'a') + QStringLiteral("\U0001F600"), 60), QString(59, u'a'));
    // A letter with its combining mark is never cut apart.
    EXPECT_EQ(FinanceImportPlan::clip(QString(59, u'a') + QStringLiteral("e\u0301"), 60), QString(59, u'a'));
}

// One decision is changed step by step, so each check depends on the fields set before it.
TEST(FinanceImportPlanTest, TargetValue)
{
    CategoryDecision d;
    d.action = Action::transfer;
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "trnew");
    // An account without an id does not exist yet, so the value stays "trnew" until an id is set.
    d.account = CategoryDecision::AccountPayload{std::nullopt, "New", FinanceAccountKind::card};
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "trnew");
    d.account->id = QStringLiteral("a1");
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "tr:a1");
    d.action = Action::category;
    // A home object is an addition to the category and the category is reported. With a car the
    // object itself is the choice, so it wins although the category id is still set.
    d.object = CategoryDecision::ObjectPayload{std::nullopt, "Home", ObjectKind::home};
    d.categoryId = QStringLiteral("c1");
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "cat:c1");
    d.object->kind = ObjectKind::car;
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "obj:car");
    d.object.reset();
    d.categoryId.reset();
    // With neither a category nor a new name the value is "new:" with an empty name.
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "new:");
    d.newCategory = CategoryDecision::NewCategoryPayload{"Gifts", std::nullopt};
    EXPECT_EQ(FinanceImportPlan::targetValue(d), "new:Gifts");
}

TEST(FinanceImportPlanTest, TargetOptions)
{
    // The labels are translated, so the language is fixed while they are compared.
    const LanguageScope english("en");
    const FinanceOverview o = overview();

    PreviewCategory shops = statement("Shops");
    shops.suggestion.newCategory = CategoryDecision::NewCategoryPayload{"Groceries", std::nullopt};
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The suggested new category leads, person and car follow, then comes the statement's own
    // name, and the existing categories end the list sorted by label. "Cafe" therefore stands
    // after "Food", since its label is "Food / Cafe". Archived and income categories are missing
    // from this expense list.
    const QList<Option> options = FinanceImportPlan::targetOptions(shops, o, us);
    EXPECT_EQ(values(options), (QStringList{"new:Groceries", "obj:person", "obj:car", "new:Shops", "cat:orphan",
                                            "cat:car", "cat:bakery", "cat:food", "cat:cafe"}));
    EXPECT_EQ(options[0].label, "Own: Groceries");
    EXPECT_EQ(options[1].label, "Close person: Shops");
    EXPECT_EQ(options[2].label, "Car: Shops");
    // A parent missing from the overview leaves the part before the slash
    // empty (and the label sorts first).
    EXPECT_EQ(options[4].label, " / Lost");
    EXPECT_EQ(options[8].label, "Food / Cafe");

    // The labels sort as the desktop's locale compares them: "Ä" next to
    // "A" in German, after "Z" in Swedish.
    FinanceOverview umlauts;
    umlauts.categories = {category("z", "Zoo"), category("ae", QStringLiteral(u"Äpfel"))};
    // The statement is called "Zoo" like an existing category, and the filter keeps the existing
    // categories alone, so just their order is compared.
    const auto sorted = [&](QLocale::Language language, QLocale::Territory territory) {
        const QLocale locale(language, territory);
        return values(FinanceImportPlan::targetOptions(statement("Zoo"), umlauts, locale)).filter(QStringLiteral("cat:"));
    };
    EXPECT_EQ(sorted(QLocale::German, QLocale::Germany), (QStringList{"cat:ae", "cat:z"}));
    EXPECT_EQ(sorted(QLocale::Swedish, QLocale::Sweden), (QStringList{"cat:z", "cat:ae"}));

    // An existing root category of the name: no own option; the person goes second.
    const QList<Option> food = FinanceImportPlan::targetOptions(statement("Food"), o);
    // With no new category to offer, the first existing one leads and person and car are placed
    // right after it, not at the top.
    EXPECT_EQ(values(food).mid(0, 3), (QStringList{"cat:orphan", "obj:person", "obj:car"}));
    // A suggestion of the same name gives one own option.
    PreviewCategory same = statement("Gifts");
    // The suggestion and the statement's name would both give "new:Gifts"; the value has to stay
    // unique in the list.
    same.suggestion.newCategory = CategoryDecision::NewCategoryPayload{"Gifts", std::nullopt};
    EXPECT_EQ(values(FinanceImportPlan::targetOptions(same, o)).count("new:Gifts"), 1);

    // Income: neither person nor car; no transfers without an account option
    // and with a category suggestion.
    EXPECT_EQ(values(FinanceImportPlan::targetOptions(statement("Pay", PreviewCategory::KindPayload::income), o)),
              (QStringList{"new:Pay", "cat:salary"}));

    // An account option without id: a new account, then every active account.
    PreviewCategory moves = statement("Moves", PreviewCategory::KindPayload::income);
    moves.accountOption = PreviewCategory::AccountOptionPayload{std::nullopt, "Deposit", FinanceAccountKind::deposit};
    const QList<Option> transfers = FinanceImportPlan::targetOptions(moves, o);
    // The first two entries, the new category and "cat:salary", are skipped. The archived account
    // is not offered.
    EXPECT_EQ(values(transfers).mid(2), (QStringList{"trnew", "tr:card", "tr:usd"}));
    EXPECT_EQ(transfers[2].label, "Transfer → new account “Deposit”");
    EXPECT_EQ(transfers[3].label, "Transfer → Card");
    // The suggested account now exists, so there is nothing to create and "trnew" disappears.
    moves.accountOption->id = QStringLiteral("card");
    EXPECT_EQ(values(FinanceImportPlan::targetOptions(moves, o)).mid(2), (QStringList{"tr:card", "tr:usd"}));
    // A transfer suggestion to an account still to be made.
    PreviewCategory suggested = statement("Out", PreviewCategory::KindPayload::income);
    // Here the transfers are offered because of the suggestion alone, without an account option.
    suggested.suggestion.action = Action::transfer;
    suggested.suggestion.account = CategoryDecision::AccountPayload{std::nullopt, "Savings", FinanceAccountKind::savings};
    EXPECT_EQ(values(FinanceImportPlan::targetOptions(suggested, o)).mid(2), (QStringList{"trnew", "tr:card", "tr:usd"}));

    // Without a car category and without categories at all.
    FinanceOverview bare;
    // The car option needs a category to put the car in, while the person option can create its
    // own.
    EXPECT_EQ(values(FinanceImportPlan::targetOptions(statement("Shops"), bare)), (QStringList{"new:Shops", "obj:person"}));
}

TEST(FinanceImportPlanTest, ApplyTarget)
{
    const FinanceOverview o = overview();
    // Seventy letters, so that each name taken from the statement shows the cut to 60.
    PreviewCategory shops = statement(QString(70, u's'));
    CategoryDecision d = shops.suggestion;
    d.tag = QStringLiteral("tag");
    d.review = true;
    // The decision is filled with an account, an object, a tag and a review flag to show which of
    // them survive each target.
    d.account = CategoryDecision::AccountPayload{QStringLiteral("card"), "Card", FinanceAccountKind::card};
    d.object = CategoryDecision::ObjectPayload{std::nullopt, "Rex", ObjectKind::pet};

    const CategoryDecision cat = FinanceImportPlan::applyTarget(shops, d, "cat:food", o, "Family");
    EXPECT_EQ(cat.categoryId, "food");
    EXPECT_EQ(cat.tag, "tag");
    EXPECT_TRUE(cat.review);
    // A category target ends a transfer, so the account goes, while tag and review flag stay.
    EXPECT_EQ(cat.account, std::nullopt);
    EXPECT_EQ(cat.object->kind, ObjectKind::pet);  // a pet stays
    // A car belongs to the car category, so choosing another category removes it. The pet above is
    // independent of the category.
    CategoryDecision withCar = d;
    withCar.object->kind = ObjectKind::car;
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, withCar, "cat:food", o, "Family").object, std::nullopt);

    // "own" takes the name from the statement category, cut to 60 letters.
    const CategoryDecision own = FinanceImportPlan::applyTarget(shops, d, "own", o, "Family");
    EXPECT_EQ(own.newCategory->name, QString(60, u's'));
    EXPECT_EQ(own.categoryId, std::nullopt);
    // Starts from the decision that already had "food" and replaces it with the new name.
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, cat, "new:Gifts", o, "Family").newCategory->name, "Gifts");

    // The archived "Family" is not the close ones: a new category is named.
    const CategoryDecision person = FinanceImportPlan::applyTarget(shops, d, "obj:person", o, "Близким");
    EXPECT_EQ(person.newCategory->name, "Близким");
    EXPECT_EQ(person.object, (CategoryDecision::ObjectPayload{std::nullopt, QString(60, u's'), ObjectKind::person}));
    FinanceOverview withFamily = o;
    // The name is compared without regard to case or surrounding spaces, so " family\t" is found.
    // The last argument is "x" here and plays no part in the search.
    withFamily.categories.append(category("fam", " family\t"));
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "obj:person", withFamily, "x").categoryId, "fam");
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "obj:person", withFamily, "x").newCategory, std::nullopt);

    const CategoryDecision car = FinanceImportPlan::applyTarget(shops, d, "obj:car", o, "x");
    EXPECT_EQ(car.categoryId, "car");
    EXPECT_EQ(car.object->kind, ObjectKind::car);
    FinanceOverview noCar = o;
    noCar.categories.removeIf([](const FinanceCategory& c) { return c.id == u"car"; });
    // Without a car category the decision comes back unchanged, which agrees with the option not
    // being offered.
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "obj:car", noCar, "x"), d);

    // Transfers keep category, object and tag; an unknown target changes nothing.
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "trnew", o, "x"), d);
    shops.accountOption = PreviewCategory::AccountOptionPayload{std::nullopt, "Deposit", FinanceAccountKind::deposit};
    const CategoryDecision trnew = FinanceImportPlan::applyTarget(shops, d, "trnew", o, "x");
    EXPECT_EQ(trnew.action, Action::transfer);
    EXPECT_EQ(trnew.account, (CategoryDecision::AccountPayload{std::nullopt, "Deposit", FinanceAccountKind::deposit}));
    EXPECT_EQ(trnew.object, d.object);
    // An archived account is not among the options but is still accepted as a target. An account
    // missing from the overview is not.
    const CategoryDecision closed = FinanceImportPlan::applyTarget(shops, d, "tr:closed", o, "x");
    EXPECT_EQ(closed.account->id, "closed");
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "tr:nowhere", o, "x"), d);
    EXPECT_EQ(FinanceImportPlan::applyTarget(shops, d, "bogus", o, "x"), d);
}

TEST(FinanceImportPlanTest, BulkActionsAccountsBodyAndProgress)
{
    const LanguageScope english("en");
    const FinanceOverview o = overview();
    PreviewCategory a = statement("A");
    PreviewCategory b = statement("B");
    PreviewCategory c = statement("C");
    a.suggestion.review = true;
    b.rows = 5;
    FinanceImportPlan::CategoryDecisions map;
    // A flag in the suggestion alone does not count; just the decisions in the map do.
    EXPECT_EQ(FinanceImportPlan::reviewCount({a, b, c}, map), 0);
    // Adds a decision for each category, starting from its suggestion, so the review flag of "A"
    // carries over into the map.
    map = FinanceImportPlan::allOwn({a, b, c}, map, o);
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(map[a.key].newCategory->name, "A");
    EXPECT_TRUE(map[a.key].review);
    map[b.key].review = true;
    map.insert("stray", statement("Stray").suggestion);
    // A has 3 rows and B has 5, which makes 8. The count covers rows, not categories, and the
    // stray key belongs to no category in the list.
    EXPECT_EQ(FinanceImportPlan::reviewCount({a, b, c}, map), 8);
    EXPECT_EQ(FinanceImportPlan::reviewCount({c}, map), 0);
    const FinanceImportPlan::CategoryDecisions ok = FinanceImportPlan::allOk(map);
    EXPECT_EQ(FinanceImportPlan::reviewCount({a, b, c}, ok), 0);
    // The flags are cleared but no decision is removed, not even the stray one.
    EXPECT_EQ(ok.size(), 4);

    // The service's counts: near the largest integer they add up to it, and
    // a negative one adds nothing.
    PreviewCategory huge = statement("H");
    PreviewCategory more = statement("M");
    PreviewCategory negative = statement("N");
    // One below the maximum plus 3 would overflow, and signed overflow is undefined in C++, so the
    // sum has to stop at the maximum.
    huge.rows = std::numeric_limits<qint64>::max() - 1;
    negative.rows = -7;
    FinanceImportPlan::CategoryDecisions reviewed;
    // The loop goes over pointers so that the flag is set on the objects used below and not on
    // copies.
    for (PreviewCategory* each : {&huge, &more, &negative}) {
        each->suggestion.review = true;
        reviewed.insert(each->key, each->suggestion);
    }
    EXPECT_EQ(FinanceImportPlan::reviewCount({huge, more}, reviewed), std::numeric_limits<qint64>::max());
    EXPECT_EQ(FinanceImportPlan::reviewCount({more, negative}, reviewed), 3);

    // Accounts that hold the currency come first, the other active ones follow, and creating an
    // account is the last choice.
    EXPECT_EQ(values(FinanceImportPlan::accountOptions("USD", o)), (QStringList{"acc:usd", "acc:card", "new"}));
    EXPECT_EQ(FinanceImportPlan::accountOptions("USD", o).last().label, "New account");
    EXPECT_EQ(values(FinanceImportPlan::accountOptions("USD", {})), QStringList{"new"});

    FinanceImportPlan::PreviewAccount statementAccount;
    statementAccount.key = QStringLiteral("acc-key");
    statementAccount.name = QString(65, u'n');
    // The suggestion has a key of its own, so the results show whether a key came from the current
    // decision or from the suggestion.
    statementAccount.suggestion = {"suggested-key", QStringLiteral("card"), "Card", FinanceAccountKind::deposit,
                                   QStringLiteral("kz-kaspi")};
    const FinanceImportPlan::AccountDecision current{"acc-key", std::nullopt, "x", FinanceAccountKind::cash,
                                                     QStringLiteral("inst")};
    // An existing account supplies id and name, while key and institution stay as the current
    // decision has them.
    EXPECT_EQ(FinanceImportPlan::chooseAccount(statementAccount, current, "acc:closed", o),
              (FinanceImportPlan::AccountDecision{"acc-key", QStringLiteral("closed"), "Closed", FinanceAccountKind::cash,
                                                  QStringLiteral("inst")}));
    // "new" goes back to the suggestion for key and institution, and takes the name from the
    // statement, cut to 60. The suggestion pointed at an existing account, so its deposit kind is
    // not used and the new account becomes a card.
    EXPECT_EQ(FinanceImportPlan::chooseAccount(statementAccount, current, "new", o),
              (FinanceImportPlan::AccountDecision{"suggested-key", std::nullopt, QString(60, u'n'),
                                                  FinanceAccountKind::card, QStringLiteral("kz-kaspi")}));
    // Without an id the suggestion describes an account to create, and its kind is kept. An
    // account that is not in the overview is treated like "new".
    statementAccount.suggestion.id.reset();
    EXPECT_EQ(FinanceImportPlan::chooseAccount(statementAccount, current, "acc:gone", o).kind,
              FinanceAccountKind::deposit);

    Components::Schemas::FinanceImportPreview preview;
    preview.categories = {a, b, c};
    preview.accounts = {statementAccount};
    // Listed with C first, and B left out. The result follows the preview's order, skips B for
    // lack of a decision, and drops the stray key.
    FinanceImportPlan::CategoryDecisions two{{c.key, map[c.key]}, {a.key, map[a.key]}, {"stray", map["stray"]}};
    // A transfer has no use for a tag or an object. applyTarget() keeps them in the decision, and
    // body() leaves them out of what is sent.
    two[c.key].action = Action::transfer;
    two[c.key].tag = QStringLiteral("t");
    two[c.key].object = CategoryDecision::ObjectPayload{std::nullopt, "Rex", ObjectKind::pet};
    // The account key "other" is not in the preview, so no account is sent; with "acc-key" below
    // there is one.
    const auto applied = FinanceImportPlan::body({{"other", current}}, two, {}, preview);
    ASSERT_EQ(applied.categories.size(), 2);
    EXPECT_EQ(applied.categories[0].key, a.key);
    EXPECT_EQ(applied.categories[1].key, c.key);
    EXPECT_EQ(applied.categories[1].tag, std::nullopt);
    EXPECT_EQ(applied.categories[1].object, std::nullopt);
    EXPECT_TRUE(applied.accounts.isEmpty());
    EXPECT_EQ(FinanceImportPlan::body({{"acc-key", current}}, {}, {}, preview).accounts.size(), 1);

    Components::Schemas::FinanceImport running;
    // With no rows known yet the progress is 0, and no division by zero takes place.
    EXPECT_EQ(FinanceImportPlan::progress(running), 0);
    running.rows = 10;
    running.processed = 5;
    EXPECT_EQ(FinanceImportPlan::progress(running), 0.5);
    // More processed than expected, 12 of 10, is held at 1.
    running.processed = 12;
    EXPECT_EQ(FinanceImportPlan::progress(running), 1);
}

}  // namespace finance_import_plan_tests
