/*
 * Checks the finance forms on two levels. Form objects are filled directly and asked for a
 * request, a patch or a body, with no service involved; the FinanceForms tests then drive sheets
 * and screens by click and key against scripted answers. There a test scripts the answers, runs
 * the load, builds the widget, acts and calls settle() before it looks at what a request led to.
 * The service and the models last for a whole test, so repeated steps compare with a count taken
 * before or reset what the last step left.
 */
#include "DozudOru/finance/FinanceAccountForm.h"
#include "DozudOru/finance/FinanceAccountSheet.h"
#include "DozudOru/finance/FinanceBudgetForm.h"
#include "DozudOru/finance/FinanceBudgetSheet.h"
#include "DozudOru/finance/FinanceBudgetText.h"
#include "DozudOru/finance/FinanceCategorySheet.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceObjectSheet.h"
#include "DozudOru/finance/FinancePiggySection.h"
#include "DozudOru/finance/FinanceSheet.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "design-system/TypeScale.h"
#include "testing/LanguageScope.h"

#include <QtCore/QJsonArray>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace finance_forms_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;
using Components::Schemas::CreateFinanceAccountBody;
using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceAccountKind;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOverview;

// Compared as whole strings, so the wording, the curly apostrophe included, has to match the app's
// text exactly.
const QString invalid = QStringLiteral("The account, currency or category doesn’t fit this record");
const QString cardsInvalid = QStringLiteral("Use 4 digits: 1234, 5678");

FinanceAccount account(const QByteArray& json)
{
    return FinanceAccount::fromJson(QJsonDocument::fromJson(json).object());
}

// The body of the latest request to this route. With no such request the result is an empty
// object, so a body that was not sent shows up as missing fields and not as a crash.
QJsonObject sentBody(const ScriptedService& service, const QString& key)
{
    for (qsizetype i = service.requests.size() - 1; i >= 0; --i) {
        if (ScriptedService::key(service.requests[i]) == key)
            return QJsonDocument::fromJson(service.requests[i].body.value_or(QByteArray())).object();
    }
    return {};
}

TEST(FinanceAccountFormChecks, EachFieldIsCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* what;
        QString name;
        QList<std::pair<QString, QString>> rows;
        QString cards;
        std::optional<QString> failure;
    };
    // Apart from the first, each case has one thing wrong. A space may group digits in an amount,
    // as in 1 000. `usd` and `USD ` are one code once trimmed and put in capitals. A blank row is
    // refused too, even next to a good one.
    const QList<Case> cases = {
        {"a plain card", QStringLiteral("Kaspi"), {{"KZT", "1 000"}}, "1234, 5678", std::nullopt},
        {"a blank name", QStringLiteral(" \t "), {{"KZT", ""}}, "", invalid},
        {"a code that is no asset", QStringLiteral("Card"), {{"K Z", "1"}}, "", invalid},
        {"a balance that does not read", QStringLiteral("Card"), {{"KZT", "12abc"}}, "", invalid},
        {"the same code twice after trimming", QStringLiteral("Card"), {{"usd", ""}, {"USD ", "1"}}, "", invalid},
        {"a code without a balance", QStringLiteral("Card"), {{"", "5"}}, "", invalid},
        {"a row left blank", QStringLiteral("Card"), {{"KZT", ""}, {" ", ""}}, "", invalid},
        {"three digits", QStringLiteral("Card"), {{"KZT", ""}}, "123", cardsInvalid},
        {"a hyphen between groups", QStringLiteral("Card"), {{"KZT", ""}}, "1234-5678", cardsInvalid},
        {"nine groups", QStringLiteral("Card"), {{"KZT", ""}},
         "1111 2222 3333 4444 5555 6666 7777 8888 9999", cardsInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FinanceAccountForm form = FinanceAccountForm::prepared(std::nullopt, QStringLiteral("KZT"));
        // prepared() brings a first row of its own. Rows are appended directly instead of through
        // setCode(), which would put the code in capitals, so request() meets them as written.
        form.assets.clear();
        for (const auto& [code, opening] : c.rows)
            form.assets.append({QUuid::createUuid(), code, opening});
        form.name = c.name;
        form.cards = c.cards;
        const FinanceAccountForm::Request request = form.request(QDateTime::currentDateTime());
        // A result that is not a text compares as an empty string, so the check fails with both
        // values printed instead of dereferencing null.
        if (c.failure)
            EXPECT_EQ(std::get_if<QString>(&request) ? *std::get_if<QString>(&request) : QString(), *c.failure);
        else
            EXPECT_TRUE(std::holds_alternative<CreateFinanceAccountBody>(request));
    }
}

TEST(FinanceAccountFormChecks, ANewBodyCarriesSignedOpeningsAndOnlyTheCardsTyped)
{
    FinanceAccountForm form = FinanceAccountForm::prepared(std::nullopt, std::nullopt);
    ASSERT_EQ(form.assets.size(), 1);
    EXPECT_EQ(form.assets[0].code, u"RUB");
    EXPECT_FALSE(form.canAddAsset());
    // The kind decides whether a second row is offered: the new form starts with one row and
    // allows no other, crypto allows more.
    form.kind = FinanceAccountKind::crypto;
    EXPECT_TRUE(form.canAddAsset());
    form.addAsset();
    // setCode() puts the code in capitals and cuts it at 24 characters, which here falls inside
    // the word `more`.
    form.setCode(1, QStringLiteral("usdt@trc20-and-a-lot-more-text"));
    EXPECT_EQ(form.assets[1].code, u"USDT@TRC20-AND-A-LOT-MOR");
    form.setCode(1, QStringLiteral("usdt@trc20"));
    // Typed with the typographic minus sign; the body has to carry a plain hyphen. Only the sign
    // is checked below.
    form.assets[1].opening = QStringLiteral("−2.5");
    form.name = QStringLiteral("  Bybit  ");
    // A semicolon separates groups too, and the repeated card is sent once.
    form.cards = QStringLiteral("1234;1234");
    const auto request = form.request(QDateTime::currentDateTime());
    const auto* body = std::get_if<CreateFinanceAccountBody>(&request);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->name, u"Bybit");
    EXPECT_TRUE(body->id && body->id->size() == 24);
    ASSERT_EQ(body->assets.size(), 2);
    EXPECT_EQ(body->assets[0].opening, u"0");
    EXPECT_TRUE(body->assets[1].opening.startsWith(u'-'));
    EXPECT_EQ(body->cards, QList<QString>{QStringLiteral("1234")});
    EXPECT_FALSE(body->shareId);

    // Rows added and left empty cannot be taken away: every save fails
    // until they are filled, and thirty rows offer no further one.
    while (form.canAddAsset())
        form.addAsset();
    EXPECT_EQ(form.assets.size(), 30);
    // The limit is kept in addAsset() itself, not just in the offer to add: a call at thirty
    // changes nothing.
    form.addAsset();
    EXPECT_EQ(form.assets.size(), 30);
    // The first two rows are still good; the 28 blank ones are what blocks the save.
    const auto blocked = form.request(QDateTime::currentDateTime());
    EXPECT_EQ(std::get_if<QString>(&blocked) ? *std::get_if<QString>(&blocked) : QString(), invalid);
}

TEST(FinanceAccountFormChecks, APatchLeavesOutWhatDidNotChange)
{
    // An archived account with a share and a card but no institution; each of these shows in the
    // patches below.
    const FinanceAccount shared = account(
        R"({"id":"a1","name":"Home","kind":"card","assets":[{"code":"KZT","opening":"150"}],"balances":[],)"
        R"("archived":true,"shareId":"gone","cards":["1234"],"version":7,"updatedAt":"2026-03-05T10:00:00.000Z"})");
    FinanceAccountForm form = FinanceAccountForm::prepared(shared, QStringLiteral("KZT"));
    // 150 minor units become 1.5 for editing and must come back as 150 in the patch.
    EXPECT_EQ(form.assets[0].opening, u"1.5");
    EXPECT_EQ(form.cards, u"1234");
    // std::get throws if the form gives an error text or a create body, which fails the test.
    auto patch = std::get<FinanceAccountPatch>(form.request(QDateTime::currentDateTime()));
    EXPECT_EQ(patch.expectedVersion, 7);
    // Patch has separate states for unchanged and clear. The share and the cards are left out as
    // untouched, while the institution, which the account lacks, is sent as cleared, and the
    // assets are sent though they were not edited.
    EXPECT_EQ(patch.shareId, Patch<QString>::unchanged());
    EXPECT_FALSE(patch.cards);
    EXPECT_EQ(patch.institutionId, Patch<QString>::clear());
    ASSERT_TRUE(patch.assets);
    EXPECT_EQ(patch.assets->value(0).opening, u"150");

    form.shareId.clear();
    form.cards.clear();
    patch = std::get<FinanceAccountPatch>(form.request(QDateTime::currentDateTime()));
    EXPECT_EQ(patch.shareId, Patch<QString>::clear());
    // An empty list that is present asks for the cards to be removed; above, an absent one left
    // them as they were.
    EXPECT_EQ(patch.cards, QList<QString>());
    // The account is archived, so the flip brings it back.
    EXPECT_EQ(form.archivePatch().archived, false);
}

TEST(FinanceAccountFormChecks, InstitutionChipsFollowTheQueryOrTheKind)
{
    // Ten banks and one exchange, enough to run into the limit of eight chips.
    QByteArray institutions;
    for (int i = 0; i < 10; ++i)
        institutions += QByteArray(i ? "," : "") + R"({"id":"b)" + QByteArray::number(i) + R"(","name":"Bank )" +
                        QByteArray::number(i) + R"(","country":"KZ","kind":"bank","color":"#112233"})";
    institutions += R"(,{"id":"x","name":"Bybit","country":"KZ","kind":"exchange","color":"#000000"})";
    QByteArray json = f::overviewJson();
    // replace() looks for the exact text of the fixture. If it stops matching, the overview keeps
    // its one bank and the counts below fail.
    json.replace(R"([{"id":"kaspi","name":"Kaspi","country":"KZ","kind":"bank","color":"#F14635"}])", "[" + institutions + "]");
    const auto overview = FinanceOverview::fromJson(QJsonDocument::fromJson(json).object());

    FinanceAccountForm form = FinanceAccountForm::prepared(std::nullopt, QStringLiteral("KZT"));
    EXPECT_TRUE(form.institutionOptions(std::nullopt).isEmpty());
    EXPECT_EQ(form.institutionOptions(overview).size(), 8);
    form.query = QStringLiteral("   ");
    EXPECT_EQ(form.institutionOptions(overview).size(), 8);
    // Without a query the kind picks the chips, and one exchange fits crypto.
    form.kind = FinanceAccountKind::crypto;
    ASSERT_EQ(form.institutionOptions(overview).size(), 1);
    // The query overrides the kind: it is still crypto, yet a bank is found. Case and outer spaces
    // do not matter.
    form.query = QStringLiteral(" BANK 3 ");
    ASSERT_EQ(form.institutionOptions(overview).size(), 1);

    // Choosing an institution fills a blank name. The second choice moves the id to b0 but keeps
    // the name, as it is no longer blank.
    form.name = QStringLiteral("  ");
    form.chooseInstitution(form.institutionOptions(overview)[0]);
    EXPECT_EQ(form.name, u"Bank 3");
    form.chooseInstitution(overview.institutions[0]);
    EXPECT_EQ(form.name, u"Bank 3");
    EXPECT_EQ(form.institutionId, u"b0");
}

// A monthly budget of 1,500.50 KZT for category c1. `extra` goes in at the end of the object and
// has to start with a comma, as in ,"name":"Food". `progress` replaces the progress fields except
// the period.
Components::Schemas::FinanceBudget budget(const QByteArray& extra = {}, const QByteArray& progress = {})
{
    QByteArray json = R"({"id":"bu1","period":"month","limit":{"amount":"150050","asset":"KZT"},"scope":"category",)"
                      R"("categoryId":"c1","economy":false,"warnAt":75,"archived":false,"version":3,)"
                      R"("createdAt":"2026-03-01T10:00:00.000Z","updatedAt":"2026-03-05T10:00:00.000Z","progress":)";
    const QByteArray period = R"("from":"2026-03-01T00:00:00.000Z","to":"2026-04-01T00:00:00.000Z",)";
    // The period goes in first, so mid(1) drops the opening brace of `progress` and its fields
    // join on after the period. A `progress` therefore has to start with that brace, without a
    // space before it.
    json += "{" + period +
            (progress.isEmpty() ? QByteArray(R"("spent":"50000","left":"100050","percent":33,"daysLeft":12,)"
                                             R"("perDay":"8337","forecast":"120000","level":"ok","threshold":80,"missing":[]})")
                                : progress.mid(1));
    json += extra + "}";
    return Components::Schemas::FinanceBudget::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(FinanceBudgetFormChecks, SaveWaitsForAPositiveLimitAndTheScopesTarget)
{
    using Scope = FinanceBudgetForm::Scope;
    struct Case {
        const char* amount;
        Scope scope;
        const char* categoryId;
        // Kept apart from `complete`, as an amount can be readable while the scope still lacks its
        // target.
        std::optional<QString> limit;
        bool complete;
    };
    // 12.345 has one decimal too many for KZT. In the last case a category is set but the scope
    // asks for an object, so the budget is not complete.
    const QList<Case> cases = {
        {"1 500,50", Scope::all, "", QStringLiteral("150050"), true},
        {"0", Scope::all, "", std::nullopt, false},
        {"-5", Scope::all, "", std::nullopt, false},
        {"", Scope::all, "", std::nullopt, false},
        {"12.345", Scope::all, "", std::nullopt, false},
        {"10", Scope::category, "", QStringLiteral("1000"), false},
        {"10", Scope::category, "c1", QStringLiteral("1000"), true},
        {"10", Scope::object, "c1", QStringLiteral("1000"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        FinanceBudgetForm form = FinanceBudgetForm::prepared(std::nullopt, QStringLiteral("KZT"));
        form.amount = QString::fromUtf8(c.amount);
        form.scope = c.scope;
        form.categoryId = QString::fromUtf8(c.categoryId);
        EXPECT_EQ(form.limitMinor(), c.limit);
        EXPECT_EQ(form.complete(), c.complete);
        EXPECT_EQ(form.createBody(QDateTime::currentDateTime()).has_value(), c.complete);
    }
    FinanceBudgetForm bad = FinanceBudgetForm::prepared(std::nullopt, std::nullopt);
    EXPECT_EQ(bad.asset, u"RUB");
    // The amount alone is good; the limit fails on the asset.
    bad.asset = QStringLiteral("not an asset");
    bad.amount = QStringLiteral("10");
    EXPECT_FALSE(bad.limitMinor());
}

TEST(FinanceBudgetFormChecks, AChangeRestatesTheWholeBudgetAndArchivingOnlyFlips)
{
    FinanceBudgetForm form = FinanceBudgetForm::prepared(budget(), QStringLiteral("KZT"));
    EXPECT_EQ(form.amount, u"1500.5");
    EXPECT_EQ(form.warnAt, 75);
    // Spaces alone clear the name. Moving the scope to all clears the category as well, although
    // the test does not empty its id in the form.
    form.name = QStringLiteral("   ");
    form.scope = FinanceBudgetForm::Scope::all;
    const auto patch = form.patch();
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->expectedVersion, 3);
    EXPECT_EQ(patch->name, Patch<QString>::clear());
    EXPECT_EQ(patch->categoryId, Patch<QString>::clear());
    EXPECT_EQ(patch->objectId, Patch<QString>::clear());
    EXPECT_EQ(patch->warnAt, Patch<qint64>::set(75));
    EXPECT_EQ(patch->limit, (FinanceBudgetPatch::Limit{QStringLiteral("150050"), QStringLiteral("KZT")}));
    EXPECT_TRUE(patch->period && patch->scope && patch->economy);
    EXPECT_FALSE(patch->archived);

    // The edits above stay out of this patch: it holds the flag, and the blank name counts as
    // unchanged.
    const FinanceBudgetPatch archive = form.archivePatch();
    EXPECT_EQ(archive.archived, true);
    EXPECT_FALSE(archive.limit || archive.period || archive.scope || archive.economy);
    EXPECT_EQ(archive.name, Patch<QString>::unchanged());

    // Zero stands for no threshold of the budget's own, so the patch clears it. With economy on,
    // the default is 50.
    form.warnAt = 0;
    form.economy = true;
    EXPECT_EQ(form.defaultThreshold(), 50);
    EXPECT_EQ(form.patch()->warnAt, Patch<qint64>::clear());
    // The base comes first, and the asset the budget already has stays among the choices.
    EXPECT_EQ(form.assetChoices(QStringLiteral("EUR"), {}), QStringList({"EUR", "KZT"}));
}

TEST(FinanceBudgetCardText, TheCaptionSaysWhatIsLeftOrOver)
{
    const auto plain = budget();
    // An unnamed budget is described by its scope; the named one below drops that part.
    EXPECT_EQ(FinanceBudgetText::subtitle(plain), u"Month · Category · 12 days");
    EXPECT_FALSE(FinanceBudgetText::showsPerDay(plain));
    EXPECT_TRUE(FinanceBudgetText::caption(plain).contains(u"a day"));

    // -1500 left is 15.00 over. The check stops at 15 and so does not depend on how decimals are
    // shown. One day takes the singular, and missing rates close the caption in the order given.
    const auto over = budget(R"(,"name":"Food")",
                             R"({"spent":"151550","left":"-1500","percent":101,"daysLeft":1,"perDay":"0",)"
                             R"("forecast":"200000","level":"over","threshold":80,"missing":["USD","EUR"]})");
    EXPECT_EQ(FinanceBudgetText::subtitle(over), u"Month · 1 day");
    const QString caption = FinanceBudgetText::caption(over);
    EXPECT_TRUE(caption.startsWith(u"over by 15"));
    EXPECT_TRUE(caption.endsWith(u"No rate: USD, EUR"));

    // `left` is a string from the service; text that is no number reads as zero.
    const auto unreadable = budget({}, R"({"spent":"0","left":"abc","percent":0,"daysLeft":5,"perDay":"100",)"
                               R"("forecast":"0","level":"ok","threshold":50,"missing":[]})");
    EXPECT_EQ(FinanceBudgetText::left(unreadable), 0);
    EXPECT_TRUE(FinanceBudgetText::caption(unreadable).startsWith(u"0"));
}

TEST(FinanceCategoryChoices, ParentsStayWithinThreeLevels)
{
    // The name repeats the id. A null `parent` leaves the key out, which makes a top category.
    const auto category = [](const char* id, const char* parent, const char* kind, bool archived = false) {
        QJsonObject json{{"id", id}, {"name", id}, {"kind", kind}, {"origin", "user"}, {"archived", archived},
                         {"version", 1}, {"updatedAt", "2026-03-05T10:00:00.000Z"}};
        if (parent)
            json.insert("parentId", parent);
        return FinanceCategory::fromJson(json);
    };
    // A parent may sit on level one or two. `grandchild` and `deep` are on level three, so a child
    // would be on a fourth. `old` is archived and not offered, yet still counts as a level.
    // `orphan` counts as a top one, as its parent is absent. `loopA` and `loopB` name each other,
    // so counting levels has to stop by itself.
    const QList<FinanceCategory> categories = {
        category("top", nullptr, "expense"),         category("child", "top", "expense"),
        category("grandchild", "child", "expense"),  category("orphan", "missing", "expense"),
        category("old", nullptr, "expense", true),   category("underOld", "old", "expense"),
        category("deep", "underOld", "expense"),     category("salary", nullptr, "income"),
        category("loopA", "loopB", "expense"),       category("loopB", "loopA", "expense"),
    };
    QStringList ids;
    for (const auto& c : FinanceCategorySheet::parentChoices(categories, FinanceCategorySheet::Kind::expense))
        ids.append(c.id);
    EXPECT_EQ(ids, QStringList({"top", "child", "orphan", "underOld", "loopA", "loopB"}));
    ids.clear();
    for (const auto& c : FinanceCategorySheet::parentChoices(categories, FinanceCategorySheet::Kind::income))
        ids.append(c.id);
    EXPECT_EQ(ids, QStringList({"salary"}));
}

class FinanceForms : public AppDataAccountTest {
protected:
    void load()
    {
        f::answerLoad(service);
        runTask(data->finance().load());
        settle();
    }
    static QString text(QWidget& root, const char* name)
    {
        auto* label = root.findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

// The institution row: a plain search field, and chips that show which one
// is chosen: the custom chip until an institution is picked, then that one.
TEST_F(FinanceForms, TheInstitutionChipsShowTheChoice)
{
    load();
    FinanceAccountSheet sheet(data->finance(), std::nullopt);
    EXPECT_FALSE(sheet.findChild<QLineEdit*>("finance.account.search")->isClearButtonEnabled());
    auto* kaspi = sheet.findChild<QAbstractButton*>("finance.institution.kaspi");
    auto* custom = sheet.findChild<QAbstractButton*>("finance.institution.custom");
    ASSERT_TRUE(kaspi && custom);
    EXPECT_EQ(kaspi->text(), u"Kaspi");
    EXPECT_FALSE(kaspi->isChecked());
    EXPECT_TRUE(custom->isChecked());
    // At least 34 high, with 2 outside the capsule on each side.
    EXPECT_GE(kaspi->sizeHint().height(), 38);
    EXPECT_GE(custom->sizeHint().height(), 38);
    // The dot takes its place before the name; the custom chip has none.
    const QFontMetrics metrics(TypeScale::font(TypeScale::Style::footnote));
    // Measured in the footnote font, since text width depends on the fonts at hand. Both chips
    // have 28 around the text; the other 16 belong to the dot.
    EXPECT_EQ(kaspi->sizeHint().width(), 28 + 16 + metrics.horizontalAdvance(QStringLiteral("Kaspi")));
    EXPECT_EQ(custom->sizeHint().width(), 28 + metrics.horizontalAdvance(custom->text()));

    QTest::mouseClick(kaspi, Qt::LeftButton);
    EXPECT_TRUE(kaspi->isChecked());
    EXPECT_FALSE(custom->isChecked());
    // The custom chip takes the choice back, so one of the two is checked at each step.
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_FALSE(kaspi->isChecked());
    EXPECT_TRUE(custom->isChecked());
}

TEST_F(FinanceForms, TheAccountSheetCreatesOnceAndKeepsItsFieldsOnAConflict)
{
    load();
    FinanceAccountSheet sheet(data->finance(), std::nullopt);
    QTest::mouseClick(sheet.findChild<QWidget*>("finance.institution.kaspi"), Qt::LeftButton);
    EXPECT_EQ(sheet.findChild<QLineEdit*>("finance.account.name")->text(), u"Kaspi");
    EXPECT_EQ(sheet.findChild<QLineEdit*>("finance.account.asset")->text(), u"KZT");
    QTest::keyClicks(sheet.findChild<QLineEdit*>("finance.account.opening"), "1500");
    QTest::keyClicks(sheet.findChild<QLineEdit*>("finance.account.cards"), "123");
    auto* save = sheet.findChild<QPushButton*>("finance.account.save");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(text(sheet, "finance.account.error"), cardsInvalid);
    EXPECT_EQ(service.count("POST /api/v1/finance/accounts"), 0);

    // Keys add to the 123 still in the field and complete it to 1234.
    QTest::keyClicks(sheet.findChild<QLineEdit*>("finance.account.cards"), "4");
    service.answer("POST /api/v1/finance/accounts", 409, "{}");
    service.gate = SharedOutcome<bool>();
    // The gate holds the request back. This copy shares its state, so it can still be resolved
    // after the service has dropped its own.
    SharedOutcome<bool> gate = *service.gate;
    QTest::mouseClick(save, Qt::LeftButton);
    // Clicked while the first send is held; the count of one below shows that it sent nothing.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/accounts"), 1);
    EXPECT_EQ(text(sheet, "finance.account.error"), u"Changed on another device — refresh");
    EXPECT_TRUE(save->isEnabled());
    const QJsonObject body = sentBody(service, "POST /api/v1/finance/accounts");
    EXPECT_EQ(body["institutionId"].toString(), u"kaspi");
    EXPECT_EQ(body["cards"].toArray().size(), 1);
    EXPECT_EQ(body["assets"].toArray()[0].toObject()["opening"].toString(), u"150000");
}

TEST_F(FinanceForms, TheScreenOpensEachFormFromItsButtonOrCard)
{
    load();
    FinanceView view(*data);
    view.resize(900, 800);
    view.show();
    settle();
    QTest::mouseClick(view.findChild<QPushButton*>("finance.accounts.add"), Qt::LeftButton);
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->id(), u"account-new");
    // Closing the sheet between steps keeps a later check from passing on the sheet opened before.
    view.setSheet(std::nullopt);
    auto* card = view.findChild<QWidget*>("finance.account.Kaspi Gold");
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->id(), u"account-a1");
    view.setSheet(std::nullopt);
    // A focused card opens with Space, as a button does; Return is not its key.
    card->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(card, key);
    EXPECT_FALSE(view.sheet());
    QTest::keyClick(card, Qt::Key_Space);
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->id(), u"account-a1");
    view.setSheet(std::nullopt);
    QTest::mouseClick(view.findChild<QPushButton*>("finance.categories.addCategory"), Qt::LeftButton);
    EXPECT_EQ(view.sheet()->id(), u"category");
    view.setSheet(std::nullopt);
    QTest::mouseClick(view.findChild<QPushButton*>("finance.categories.addObject"), Qt::LeftButton);
    EXPECT_EQ(view.sheet()->id(), u"object");
}

// Each form shows its fields in titled groups, in their order, under the
// sheet's bar, which holds Cancel, the title and Save; Tab goes through
// them as they read.
TEST_F(FinanceForms, EachFormShowsItsGroupsUnderTheBarThatHoldsItsButtons)
{
    LanguageScope language(QStringLiteral("en"));
    load();
    // "name: header / footer" of every group shown.
    const auto groups = [](QWidget& sheet, const QString& prefix) {
        // Boxes come in the order they were added to the sheet, and the expected lists rely on it.
        QStringList shown;
        for (QWidget* box : sheet.findChildren<QWidget*>()) {
            // The name is tested first, as the steps below take for granted the layout of a group
            // box: a first item, and a nested layout at the end.
            if (!box->objectName().startsWith(prefix) || !box->isVisibleTo(&sheet))
                continue;
            // A header opens the group; a footer is a note under its rows.
            QLayout* column = box->layout();
            // A first item that is no label gives a null here and an empty header, as in `kind:  /
            // `.
            auto* header = qobject_cast<QLabel*>(column->itemAt(0)->widget());
            QLayout* under = column->itemAt(column->count() - 1)->layout();
            QString footer;
            for (int i = 0; i < under->count(); ++i) {
                // Hidden notes are passed over; with several visible ones the last counts.
                if (auto* label = qobject_cast<QLabel*>(under->itemAt(i)->widget()); label && label->isVisibleTo(&sheet))
                    footer = label->text();
            }
            shown.append(box->objectName().mid(prefix.size()) + QStringLiteral(": ") +
                         (header ? header->text() : QString()) + QStringLiteral(" / ") + footer);
        }
        return shown;
    };
    // The names of what Tab stops at, in the order it does.
    const auto tabStops = [](QWidget& sheet) {
        QStringList stops;
        // The focus chain is a ring, so the walk starts after the sheet and ends on coming back to
        // it.
        for (QWidget* at = sheet.nextInFocusChain(); at != &sheet; at = at->nextInFocusChain()) {
            // A disabled Save is left out, which is why the new category and the new object list
            // none.
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&sheet) && at->isEnabled())
                stops.append(at->objectName());
        }
        return stops;
    };
    struct Case {
        const char* name;
        // A factory, so that each sheet is built in its own pass and gone before the next.
        std::function<QWidget*()> make;
        QString title;
        QStringList groups;
        // Where Tab stops, top to bottom: the bar's buttons, then the form.
        QStringList stops;
    };
    FinanceModel& model = data->finance();
    // a1, the first account in the fixture. The factories capture it and `model` by reference, so
    // both have to outlive the loop.
    const FinanceAccount kaspi = *model.overview()->accounts.begin();
    // The account comes twice: a new one offers its kind, a saved one has no kind group and gets
    // the archive at the end.
    const QList<Case> cases = {
        {"finance.account", [&] { return new FinanceAccountSheet(model, std::nullopt); }, "New account",
         {"kind:  / ", "institution: Bank, exchange or wallet / ", "name: Name / ",
          "assets: Currency and opening balance / Token with network: USDT@TRC20, USDT@TON. Fiat: RUB, KZT, USD.",
          "cards: Card last digits / 4 digits, comma-separated: 1234, 5678"},
         {"finance.account.cancel", "finance.account.save", "finance.account.kind",
          "finance.account.search", "finance.institution.kaspi", "finance.institution.custom", "finance.account.name",
          "finance.account.asset", "finance.account.opening", "finance.account.cards"}},
        {"finance.account", [&] { return new FinanceAccountSheet(model, kaspi); }, "Account",
         {"institution: Bank, exchange or wallet / ", "name: Name / ",
          "assets: Currency and opening balance / Token with network: USDT@TRC20, USDT@TON. Fiat: RUB, KZT, USD.",
          "cards: Card last digits / 4 digits, comma-separated: 1234, 5678", "archive:  / "},
         {"finance.account.cancel", "finance.account.save", "finance.account.search",
          "finance.institution.kaspi", "finance.institution.custom", "finance.account.name", "finance.account.asset",
          "finance.account.opening", "finance.account.cards", "finance.account.archive"}},
        // Save waits for a name.
        {"finance.category", [&] { return new FinanceCategorySheet(model); }, "New category",
         {"kind:  / ", "name: Name / ", "parent:  / "},
         {"finance.category.cancel", "finance.category.kind.expense",
          "finance.category.kind.income", "finance.category.name", "finance.category.parent"}},
        {"finance.object", [&] { return new FinanceObjectSheet(model); }, "New object", {"kind:  / ", "name: Name / "},
         {"finance.object.cancel", "finance.object.kind", "finance.object.name"}},
        {"finance.budget", [&] { return new FinanceBudgetSheet(model, budget(R"(,"name":"Food")")); }, "Budget",
         {"limit:  / ", "period: Period / ", "scope: For / ", "name: Name / ", "warn:  / ", "archive:  / "},
         {"finance.budget.cancel", "finance.budget.save", "finance.budget.amount",
          "finance.budget.asset", "finance.budget.period.month", "finance.budget.period.week",
          "finance.budget.scope.category", "finance.budget.scope.object", "finance.budget.scope.all",
          "finance.budget.category", "finance.budget.name", "finance.budget.economy", "finance.budget.warnAt",
          "finance.budget.archive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        std::unique_ptr<QWidget> sheet(c.make());
        sheet->show();
        const QString name = QString::fromLatin1(c.name);
        auto* bar = sheet->findChild<SheetHeader*>();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->titleLabel()->text(), c.title);
        EXPECT_EQ(groups(*sheet, name + QStringLiteral(".section.")), c.groups);
        auto* cancel = sheet->findChild<QPushButton*>(name + QStringLiteral(".cancel"));
        auto* save = sheet->findChild<QPushButton*>(name + QStringLiteral(".save"));
        ASSERT_TRUE(cancel && save);
        EXPECT_TRUE(bar->isAncestorOf(cancel) && bar->isAncestorOf(save));
        EXPECT_EQ(cancel->text(), u"Cancel");
        EXPECT_EQ(save->text(), u"Save");
        EXPECT_EQ(tabStops(*sheet), c.stops);
    }

    // A failure shows in its own group after the fields; the budget's
    // category choice gives way to the object's with the scope.
    service.answer("POST /api/v1/finance/objects", 409, "{}");
    FinanceObjectSheet object(model);
    object.show();
    object.setName(QStringLiteral("Dog"));
    object.save();
    settle();
    EXPECT_EQ(groups(object, "finance.object.section."),
              QStringList({"kind:  / ", "name: Name / ", "error:  / "}));
    FinanceBudgetSheet budgetSheet(model, std::nullopt);
    budgetSheet.show();
    QTest::mouseClick(budgetSheet.findChild<QPushButton*>("finance.budget.scope.object"), Qt::LeftButton);
    EXPECT_FALSE(budgetSheet.findChild<QWidget*>("finance.budget.category")->isVisibleTo(&budgetSheet));
    EXPECT_TRUE(budgetSheet.findChild<QWidget*>("finance.budget.object")->isVisibleTo(&budgetSheet));
}

TEST_F(FinanceForms, BudgetCardsOpenTheirFormAndTheArchiveIsFetchedEachTime)
{
    // answerLoad() sets an empty list of budgets, so the one with Food has to be scripted after it
    // and before the load.
    f::answerLoad(service);
    QByteArray json = QJsonDocument(budget(R"(,"name":"Food")").toJson().toObject()).toJson(QJsonDocument::Compact);
    service.answer("GET /api/v1/finance/budgets", 200, R"({"items":[)" + json + "]}");
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    view.resize(900, 800);
    view.show();
    settle();
    auto* card = view.findChild<QWidget*>("finance.budget.Food");
    ASSERT_TRUE(card);
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->id(), u"budget-bu1");
    view.setSheet(std::nullopt);

    // The load has already read budgets, so the new reads are counted from here.
    const int before = service.count("GET /api/v1/finance/budgets");
    service.answer("GET /api/v1/finance/budgets", 200, R"({"items":[]})");
    QTest::mouseClick(view.findChild<QPushButton*>("finance.budgets.toggle"), Qt::LeftButton);
    settle();
    EXPECT_EQ(text(view, "finance.budgets.empty"), u"The archive is empty.");
    QTest::mouseClick(view.findChild<QPushButton*>("finance.budgets.toggle"), Qt::LeftButton);
    settle();
    QTest::mouseClick(view.findChild<QPushButton*>("finance.budgets.toggle"), Qt::LeftButton);
    settle();
    // Three switches show the archive twice, so at least two reads. The way back may read as well,
    // hence no exact number.
    EXPECT_GE(service.count("GET /api/v1/finance/budgets") - before, 2);
}

TEST_F(FinanceForms, CategoryAndObjectSheetsSendTrimmedNamesAndClose)
{
    load();
    FinanceCategorySheet category(data->finance());
    auto* save = category.findChild<QPushButton*>("finance.category.save");
    QTest::keyClicks(category.findChild<QLineEdit*>("finance.category.name"), "\t");
    EXPECT_FALSE(save->isEnabled());
    // c1 is an expense category, so turning the kind to income drops it as the parent.
    category.chooseParent(QStringLiteral("c1"));
    category.chooseKind(FinanceCategorySheet::Kind::income);
    EXPECT_TRUE(category.parentId().isEmpty());
    category.setName(QString(80, u'x'));
    EXPECT_EQ(category.name().size(), 60);
    category.setName(QStringLiteral("  Gifts "));
    // An empty parent id becomes no parent at all in the body.
    EXPECT_FALSE(category.body().parentId);
    EXPECT_EQ(category.body().name, u"Gifts");

    service.answer("POST /api/v1/finance/objects", 500, "{}");
    FinanceObjectSheet object(data->finance());
    object.setName(QStringLiteral(" Dog "));
    object.save();
    settle();
    // A 500 gives the general text, unlike the conflict text that a 409 gives.
    EXPECT_EQ(text(object, "finance.object.error"), u"Not saved — try again");
    const QJsonObject body = sentBody(service, "POST /api/v1/finance/objects");
    EXPECT_EQ(body["name"].toString(), u"Dog");
    EXPECT_EQ(body["kind"].toString(), u"car");
    EXPECT_FALSE(body.contains("id"));
}

// A saved goal marked reached goes through the goals model: the status
// change is recorded and every goal screen reloads, not only the savings.
TEST_F(FinanceForms, AReachedPiggyBankIsClosedThroughTheGoals)
{
    // The money target is complete while the status is still open, the state in which the button
    // to close the goal is looked for below.
    QByteArray saved = f::goalJson("g1", true);
    saved.replace(R"("complete":false)", R"("complete":true)");
    load();
    // load() has scripted an empty goals list, so this comes after it. The savings and the goals
    // model each read it, hence the two loads.
    service.answer("GET /api/v1/goals", 200, "{\"items\":[" + saved + "]}");
    runTask(data->finance().loadPiggies());
    runTask(data->goals().load());
    ASSERT_TRUE(data->goals().goal(QStringLiteral("g1")));
    ASSERT_EQ(data->finance().piggies().size(), 1);

    // Refused comes first: it leaves the goal open, so the second pass still finds the button.
    // After an accepted one no open goal would be left to close.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        QByteArray reached = saved;
        reached.replace(R"("status":"open")", R"("status":"reached")");
        service.answer("PATCH /api/v1/goals/g1", accepted ? 200 : 500, accepted ? reached : QByteArray("{}"));
        // The reload after a success reads the list again, so the list has to show the new status
        // too.
        if (accepted)
            service.answer("GET /api/v1/goals", 200, "{\"items\":[" + reached + "]}");
        // Events are emptied and the loads noted, so each pass sees its own effects.
        events.clear();
        const int goalLoads = data->goals().loads();
        // Starts empty, so the later check for false shows that the section did report the end of
        // its work.
        std::optional<bool> busy;
        FinancePiggySection section(*data, false, [&busy](bool value) { busy = value; });
        auto* reach = section.findChild<QPushButton*>("goal.money.reach");
        ASSERT_TRUE(reach);
        QTest::mouseClick(reach, Qt::LeftButton);
        settle();
        EXPECT_EQ(sentBody(service, "PATCH /api/v1/goals/g1")["status"].toString(), u"reached");
        EXPECT_EQ(busy, false);
        const bool recorded = std::any_of(events.cbegin(), events.cend(), [](const auto& event) {
            return event.first == u"goal:status" && event.second["status"].toString() == u"reached";
        });
        EXPECT_EQ(recorded, accepted);
        // Exactly one reload, and none after a refusal.
        EXPECT_EQ(data->goals().loads() - goalLoads, accepted ? 1 : 0);
        EXPECT_EQ(data->goals().goal(QStringLiteral("g1"))->status == Components::Schemas::Goal::StatusPayload::reached,
                  accepted);
        EXPECT_EQ(FinancePiggySection::openPiggies(data->finance().piggies()).isEmpty(), accepted);
    }
}

}  // namespace finance_forms_test
