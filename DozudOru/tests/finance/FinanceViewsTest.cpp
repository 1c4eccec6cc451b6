/*
 * Checks the finance screen, its rows, texts, forms and sheets, and the Today card, against a
 * scripted service in place of a real one. A screen test scripts answers by method and path, runs
 * a load on the finance model, settles, then finds widgets by object name and reads their text,
 * geometry or pixels. Taps and typing run back through the model to the service, whose recorded
 * requests show what was sent. The order matters: an answer has to be scripted before the load or
 * click that asks for it, and a later answer for the same path takes the place of the earlier one.
 * Formatting, row rules and the operation form are also called directly, with amounts as strings
 * of minor units, so "12345" in USD is $123.45.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceImportSection.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceOperationForm.h"
#include "DozudOru/finance/FinanceOperationSheet.h"
#include "DozudOru/finance/FinanceRouteText.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/finance/FinanceSheet.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/finance/TodayFinanceCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "ZazorKit/finance/Money.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Finance.h"
#include "testing/LanguageScope.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <algorithm>
#include <memory>

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace finance_views_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOverview;

// Turns a JSON literal into the schema type the code under test takes. Text that does not parse
// gives an empty object, so a typing slip shows up as missing fields and not as a parse error.
FinanceOperation operation(const QByteArray& json)
{
    return FinanceOperation::fromJson(QJsonDocument::fromJson(json).object());
}

FinanceOverview overview(const QList<QByteArray>& accounts = {f::accountJson("a1", "Kaspi Gold", "KZT", "25000000", false, "kaspi"),
                                                              f::accountJson("a2", "Wallet", "USD", "120050"),
                                                              f::accountJson("a3", "Old card", "KZT", "0", true)})
{
    return FinanceOverview::fromJson(QJsonDocument::fromJson(f::overviewJson(accounts)).object());
}

// Shared ground for the tests that need an account: `data` is the app's state under test and
// `service` the scripted server it talks to. Both come from the base fixture.
class FinanceViews : public AppDataAccountTest {
protected:
    // The answers go in first because the load is what asks for them. Views built after this call
    // start with content instead of the loading state.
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

// A list's last row asks for the next page when it scrolls into view, not
// when it is built below the fold; and only once.
TEST(FinanceRowsTest, TheLastRowAsksWhenItComesIntoView)
{
    // Thirty rows of at least 40 pixels make a column of 1,200 or more, in a viewport about 200
    // high. The last row therefore starts at 1,160 or lower, well below the fold.
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    QWidget* last = nullptr;
    for (int i = 0; i < 30; ++i) {
        last = FinanceRows::row(i < 29);
        last->setMinimumHeight(40);
        rows->addWidget(last);
    }
    int asked = 0;
    // Registered before the column has a place in the scroll area, so the callback must wait for
    // the row to come into view and cannot go by the state at registration.
    FinanceRows::onFirstInView(last, [&asked] { ++asked; });
    // The scroll area takes ownership of the column and its rows here; none of them is deleted by
    // hand.
    scroll.setWidget(column);
    scroll.resize(320, 200);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll, eventWaitMs));
    // That something did not happen can only be checked after the event loop has had time to do
    // it; without the pause an early call could still be on its way.
    QTest::qWait(20);
    EXPECT_EQ(asked, 0) << "built and laid out, but below the fold";
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, eventWaitMs));
    // Scrolls away and back. Without a key the callback belongs to this one row and stays spent,
    // unlike the keyed form in the next test, which is armed again once its row has left.
    scroll.verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
}

// A paged list built anew while its last row stays in view (a failed next
// page rebuilds it) asks no second time for that row's key; once the row has
// left the viewport, a row of the key that comes back asks again.
TEST(FinanceRowsTest, ARebuiltLastRowOfTheSameKeyAsksAgainOnlyAfterLeavingTheView)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    int asked = 0;
    // Replaces the whole column as a screen rebuild would: new widgets, the same key "op29" for
    // the last row, and the scroll position carried over. The counter lives outside, so it adds up
    // over all builds.
    const auto build = [&scroll, &asked] {
        auto* column = new QWidget;
        auto* rows = new QVBoxLayout(column);
        QWidget* last = nullptr;
        for (int i = 0; i < 30; ++i) {
            last = FinanceRows::row(i < 29);
            last->setMinimumHeight(40);
            rows->addWidget(last);
        }
        FinanceRows::onFirstInView(last, QStringLiteral("op29"), [&asked] { ++asked; });
        // Read before the old column is taken out, since the scroll bar's range shrinks without
        // content and its value is clamped with it.
        const int at = scroll.verticalScrollBar()->value();
        // takeWidget hands the column back to the caller, so it has to be deleted here. The old
        // last row dies with it, which leaves the key as the only link between that row and its
        // successor.
        delete scroll.takeWidget();
        scroll.setWidget(column);
        scroll.verticalScrollBar()->setValue(at);
    };
    build();
    scroll.resize(320, 200);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll, eventWaitMs));
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, eventWaitMs));
    for (int i = 0; i < 3; ++i) {
        build();
        // A fresh column may not have its full range yet when the old position is put back, so the
        // bar is moved to the end again to be sure that the new last row is the one in view.
        scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
        QTest::qWait(20);
    }
    EXPECT_EQ(asked, 1) << "rebuilt while in view";
    // The row leaves the viewport before the next build, and the pause lets that be noticed.
    // Without it the rebuild would look like the three before it and the count would stay at 1.
    scroll.verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    build();
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 2; }, eventWaitMs)) << "back in view after leaving it";
}

// Amounts and days follow the interface language, whatever the computer's
// region: the language's separators and month names, the minus sign U+2212,
// and a day without its year.
TEST(FinanceTextTest, AmountsAndDaysFollowTheInterfaceLanguageNotTheRegion)
{
    // A copy of the current default locale, taken before it is changed; the default is shared by
    // the whole process, so later tests would otherwise run with German formats.
    const QLocale region;
    // German groups with dots and puts a comma before the decimals, 1.234.567,89, which matches
    // neither expected text: a format that leaked from the region fails in both languages.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([region] { QLocale::setDefault(region); });
    const QDateTime day(QDate(2026, 12, 18), QTime(12, 0));
    struct Case {
        const char* language;
        QString amount;
        QString negative;
        QString day;
    };
    const Case cases[] = {
        {"en", QStringLiteral("1,234,567.89 ₸"), QStringLiteral("\u2212$123.45"), QStringLiteral("Dec 18")},
        {"ru", QStringLiteral("1\u00A0234\u00A0567,89 ₸"), QStringLiteral("\u2212$123,45"), QStringLiteral("18 дек.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Lives for one pass of the loop, so each case formats in its own language.
        LanguageScope language{QString::fromLatin1(c.language)};
        EXPECT_EQ(FinanceText::formatFinanceMinor(123456789, QStringLiteral("KZT")), c.amount);
        EXPECT_EQ(FinanceText::formatFinanceAmount(QStringLiteral("-12345"), QStringLiteral("USD")), c.negative);
        // Even with the third argument set, zero carries no plus sign.
        EXPECT_FALSE(FinanceText::formatFinanceMinor(0, QStringLiteral("USD"), true).contains(u'+'));
        EXPECT_EQ(FinanceText::formatFinanceDay(day), c.day);
        // The same day a year earlier has to give the same text, which it could not if the year
        // were shown for days outside the current one.
        EXPECT_EQ(FinanceText::formatFinanceDay(day.addYears(-1)), c.day) << "no year";
    }
}

TEST_F(FinanceViews, TheScreenGoesFromLoadingToUnavailableToItsContent)
{
    // Built before anything was loaded, so it shows the loading state. The same view is kept
    // through the rest of the test and has to follow the model's changes by itself.
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.loading"));

    // A first load that fails leaves nothing to show, so the whole content gives way to the
    // unavailable box. The failed refresh further down is the other case: there is content to
    // keep.
    service.answer("GET /api/v1/finance", 500, "{}");
    runTask(data->finance().load());
    settle();
    ASSERT_TRUE(view.findChild<QWidget*>("finance.unavailable"));
    auto* retry = view.findChild<QPushButton*>("finance.retry");
    ASSERT_TRUE(retry);

    // Scripted before the click, because the retry asks the service at once and would meet the old
    // 500 again.
    f::answerLoad(service);
    QTest::mouseClick(retry, Qt::LeftButton);
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>("finance.unavailable"));
    // 250,000 ₸ and 1,200.50 $ at 512.5; the archived card counts nothing.
    EXPECT_EQ(text(view, "finance.total.amount"), u"865,256.25 ₸");
    // 1,200.50 × 512.5 is 615,256.25, and with 250,000 on top that makes the total above. Both
    // currencies have a rate, so no note about a missing one appears.
    EXPECT_FALSE(view.findChild<QLabel*>("finance.total.noRate"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.account.Kaspi Gold"));
    // The archived account has no card, while the two active ones are enough for the transfer
    // button below.
    EXPECT_FALSE(view.findChild<QWidget*>("finance.account.Old card"));
    EXPECT_TRUE(view.findChild<QPushButton*>("finance.transfer"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.operation.o1"));

    // A failed refresh keeps the content and says so above it.
    service.answer("GET /api/v1/finance", 500, "{}");
    // Only the overview request fails this time. The earlier content must survive, with the
    // failure as a separate widget beside it.
    runTask(data->finance().load());
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("finance.failure"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.total"));

    // The sections kept across rebuilds stay in the column shown.
    view.resize(640, 900);
    // The view has to be on screen for the visibility checks below, as isVisible is false for a
    // child of a window that is not shown.
    view.show();
    settle();
    for (const char* kept : {"finance.together", "finance.auto", "finance.import"}) {
        auto* section = view.findChild<QWidget*>(kept);
        ASSERT_TRUE(section) << kept;
        EXPECT_TRUE(section->isVisible()) << kept;
        // findChild searches the whole tree, so it would also find a section left under a
        // discarded column or hidden somewhere else. The parent's name and the visibility show
        // that it stands in the column in use.
        EXPECT_EQ(section->parentWidget()->objectName(), QStringLiteral("finance.column")) << kept;
    }
}

// A guest's workspace refuses the finances: the screen shows that refusal as
// its failure, under its own title, with a retry that asks again.
TEST_F(FinanceViews, AGuestsScreenShowsTheRefusalWithRetry)
{
    // Declared before the view, so it is destroyed after it; the view keeps working on the guest's
    // data until then.
    auto local = guest();
    FinanceView view(*local);
    view.show();
    settle();
    runTask(local->finance().load());
    settle();
    auto* box = view.findChild<QWidget*>("finance.unavailable");
    ASSERT_TRUE(box);
    ASSERT_TRUE(local->finance().failure());
    // All the labels of the box are gathered and searched, so the test depends on the title and
    // the refusal being there and not on their order or object names.
    QStringList texts;
    for (auto* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(L10n::Finance::title())) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(*local->finance().failure())) << texts.join(u'|').toStdString();
    auto* refresh = view.findChild<QPushButton*>("finance.refresh");
    ASSERT_TRUE(refresh);
    // isHidden asks only whether the button itself was hidden, whatever the state of its parents.
    EXPECT_FALSE(refresh->isHidden());
    auto* retry = box->findChild<QPushButton*>("finance.retry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), L10n::Common::retry());
    // Set up before the click so that the change signals of the retry are counted from the first
    // one.
    QSignalSpy changes(&local->finance(), &FinanceModel::changed);
    retry->click();
    // Not loading is also true before the retry has begun, so that alone would pass too early.
    // Waiting for two changes as well makes sure that the attempt has started and ended.
    EXPECT_TRUE(waitFor([&] { return changes.count() >= 2 && !local->finance().loading(); }));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.unavailable"));
    // The refusal is made without asking the server: neither the first load nor the retry sent the
    // finance request.
    EXPECT_EQ(service.count("GET /api/v1/finance"), 0);
}

TEST_F(FinanceViews, OneAccountWithoutARateOffersNoTransferAndNamesTheMissingRate)
{
    f::answerLoad(service, f::overviewJson({f::accountJson("a1", "Cash", "EUR", "1000")}));
    // Comes after answerLoad so that the empty rates are the ones in force. EUR then has no way
    // into KZT, and the total must name it.
    service.answer("GET /api/v1/finance/rates", 200, R"({"base":"KZT","rates":{}})");
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QPushButton*>("finance.record"));
    // A transfer needs a second account to go to, and there is only one here; recording an
    // operation needs just the one.
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.transfer"));
    EXPECT_EQ(text(view, "finance.total.noRate"), u"no rate: EUR");
}

// The note names the codes the account total could not count; an
// operation of the month in an asset without a rate adds none.
TEST_F(FinanceViews, TheMissingRateNoteNamesOnlyTheAccountTotalsCodes)
{
    f::answerLoad(service);
    // The month's only operation is in EUR, while the accounts hold KZT and USD, which both have
    // rates. The note must follow the accounts and leave this EUR out.
    service.answer("GET /api/v1/finance/operations", 200,
                   f::pageJson({f::operationJson("o1", "expense", "5000", "actual", "c1", "a1", "EUR")}));
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    // Asserted first, so that the absence of the note means a total without one and not a screen
    // without a total.
    ASSERT_TRUE(view.findChild<QWidget*>("finance.total"));
    EXPECT_FALSE(view.findChild<QLabel*>("finance.total.noRate"));
}

// A next page that fails rebuilds the screen with its last row still in
// view: that is not a new coming into view, so it asks no second time until
// the row has left the viewport and come back. So for the recent
// operations and for the budgets' last card.
TEST_F(FinanceViews, AFailedNextPageIsNotAskedAgainWhileItsRowStaysInView)
{
    for (const char* list : {"operations", "budgets"}) {
        SCOPED_TRACE(list);
        const QString path = QStringLiteral("GET /api/v1/finance/") + QLatin1String(list);
        // Run anew in each pass, as the pass before left its own list answering 503.
        f::answerLoad(service);
        // "p2" is the cursor of the next page; its presence is what gives the last row something
        // to ask for.
        service.answer(path, 200,
                       QByteArray(list) == "budgets" ? f::pageJson({f::budgetJson("bu1")}, "p2")
                                                     : f::pageJson({f::operationJson("o1", "expense", "5000")}, "p2"));
        runTask(data->finance().load());
        settle();
        // Changed only after the load, so the first page is stored and the next one is what fails.
        service.answer(path, 503, "{}");
        // Counts by the cursor in the query and not by path, because the first page goes to the
        // same path. Only the list of this pass hands out "p2", so the other list cannot add to
        // the count.
        const auto pages = [&] {
            return std::count_if(service.requests.cbegin(), service.requests.cend(), [](const ZazorClient::Request& request) {
                return QUrlQuery(request.url).queryItemValue(QStringLiteral("cursor")) == u"p2";
            });
        };
        // Cleared before the view exists, since the view sends its page request as soon as the
        // last row is seen.
        service.requests.clear();
        FinanceView view(*data);
        // The great height is there to have the last row in view from the start, without
        // scrolling.
        view.resize(640, 4000);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, eventWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages() > 0; }, eventWaitMs));
        // Ten rounds give a rebuild after the failure every chance to ask again. A row that asked
        // on each rebuild would bring the count well above 1 by the end.
        for (int i = 0; i < 10; ++i) {
            settle();
            QTest::qWait(10);
        }
        EXPECT_EQ(pages(), 1);
    }
}

// The quick actions stand side by side while they fit, and one under the
// other, centred on each other, once the screen is narrower.
TEST_F(FinanceViews, TheQuickActionsStackWhenTheyNoLongerFitSideBySide)
{
    load();
    FinanceView view(*data);
    settle();
    auto* actions = view.findChild<QWidget*>("finance.quickActions");
    auto* record = view.findChild<QPushButton*>("finance.record");
    auto* transfer = view.findChild<QPushButton*>("finance.transfer");
    ASSERT_TRUE(actions && record && transfer);
    // The layout is driven directly rather than through the window's size, so the width can be set
    // to the exact pixel where the arrangement changes.
    QLayout* layout = actions->layout();
    // The smallest width that holds both buttons and one gap. With widths of 100 and 120 and a gap
    // of 8, say, 228 keeps them side by side and 227 stacks them.
    const int both = record->sizeHint().width() + int(Theme::Space::s) + transfer->sizeHint().width();
    layout->setGeometry(QRect(0, 0, both, 200));
    EXPECT_EQ(record->y(), transfer->y());
    EXPECT_EQ(transfer->x(), record->width() + int(Theme::Space::s));
    // In one row the layout is as tall as its taller button; stacked, as checked at the end, it
    // needs both heights and the gap. A parent that asks for the height of a width relies on these
    // two answers.
    EXPECT_EQ(layout->heightForWidth(both), std::max(record->height(), transfer->height()));

    layout->setGeometry(QRect(0, 0, both - 1, 200));
    EXPECT_EQ(transfer->y(), record->height() + int(Theme::Space::s));
    // One pixel of play, because centres are whole numbers: two widths that differ by an odd
    // number cannot share an exact centre.
    EXPECT_LE(std::abs(record->geometry().center().x() - transfer->geometry().center().x()), 1);
    EXPECT_EQ(std::min(record->x(), transfer->x()), 0) << "the column hugs the leading edge";
    EXPECT_EQ(layout->heightForWidth(both - 1), record->height() + int(Theme::Space::s) + transfer->height());
}

TEST_F(FinanceViews, WithoutAccountsTheEmptyCardStandsForTheAccountSections)
{
    // The only account is archived, which counts the same as having none.
    f::answerLoad(service, f::overviewJson({f::accountJson("a3", "Old card", "KZT", "0", true)}));
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.empty"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.total"));
    // Routes go with the account sections, while the settings and the categories remain, as they
    // are of use before the first account exists.
    EXPECT_FALSE(view.findChild<QWidget*>("finance.routes"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.settings"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.categories.expense"));
}

TEST_F(FinanceViews, ThePendingNoticeFollowsWaitingEntriesOnlyAndARefusedOneCanBeRemoved)
{
    load();
    // The status decides the entry's fate: after a 503 it stays in the outbox to be sent again,
    // after the 422 further down it is refused and left for the user to remove.
    service.answer("POST /api/v1/finance/operations", 503, "{}");
    runTask(data->finance().createOperation(f::draft()));
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.pendingNotice"));
    // Copied out now, because the entry is gone from the outbox by the time the last check looks
    // for its row.
    const QString id = data->finance().outbox().entries().first().id;
    EXPECT_TRUE(view.findChild<QWidget*>("finance.pending." + id));
    // An entry that still waits can yet get through, so it offers no removal.
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.pending.remove"));

    service.answer("POST /api/v1/finance/operations", 422, "{}");
    // Loading again also sends what waits in the outbox, which is how the entry meets the 422. The
    // notice then goes, since nothing is waiting any more, though the refused entry keeps its row.
    runTask(data->finance().load());
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>("finance.pendingNotice"));
    auto* remove = view.findChild<QPushButton*>("finance.pending.remove");
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    EXPECT_TRUE(data->finance().outbox().entries().isEmpty());
    EXPECT_FALSE(view.findChild<QWidget*>("finance.pending." + id));
}

TEST_F(FinanceViews, RowsNameTheirRecordsAndSignTheirAmounts)
{
    const FinanceOverview known = overview();
    struct Case {
        const char* name;
        QByteArray json;
        QString title;
        QString meta;
        QString amount;
    };
    // The note "Lunch" takes the title, so the category c1, Food, moves to the start of the line
    // below, followed by the object ob1, Car. 150000 minor units of an expense show as −1,500 ₸.
    QByteArray noted = f::operationJson("o1", "expense", "150000", "actual", "c1");
    // Inserting at size minus one puts the new fields just before the closing brace. The same
    // trick is used for the other records below.
    noted.insert(noted.size() - 1, R"(,"note":"Lunch","objectIds":["ob1"])");
    // Takes out the fixture's empty objectIds so that the key is not in the object twice. The list
    // just inserted is not empty and does not match the pattern.
    noted.replace(R"("objectIds":[],)", "");
    // The overview has no category "zz", so the title falls back to the kind, "Income", and the
    // line leaves the category out. A zero amount has no sign, even for an income.
    QByteArray bank = f::operationJson("o2", "income", "0", "actual", "zz");
    bank.replace(R"("source":"manual")", R"("source":"bank_push")");
    // 100 was spent against a plan of 250. The plan shows as 2.50 ₸ with both decimals, while the
    // whole amount drops them and shows as −1 ₸.
    QByteArray planned = f::operationJson("o3", "expense", "100", "actual", "c2");
    planned.insert(planned.size() - 1, R"(,"plannedAmount":"250")");
    // Neither x1 nor x2 is in the overview. Both names come out empty and leave only the arrow in
    // the title, the line omits the accounts, and a transfer's amount has no sign.
    QByteArray stranger = f::operationJson("o4", "transfer", "500", "actual", nullptr, "x1");
    stranger.replace(R"("accountId":"a2")", R"("accountId":"x2")");
    const QList<Case> cases = {
        {"a note titles, the category leads the line", noted, "Lunch", "Food · Car · Kaspi Gold · Mar 5", "−1,500 ₸"},
        {"an unknown category of an income", bank, "Income", "Kaspi Gold · Mar 5 · Bank notification", "0 ₸"},
        {"a planned amount ends the line", planned, "Cafe", "Kaspi Gold · Mar 5 · plan 2.50 ₸", "−1 ₸"},
        {"a transfer between strangers", stranger, " → ", "Transfer · Mar 5", "5 ₸"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FinanceOperation op = operation(test.json);
        EXPECT_EQ(FinanceRowRules::title(op, known), test.title);
        EXPECT_EQ(FinanceRowRules::meta(op, known), test.meta);
        EXPECT_EQ(FinanceRowRules::amount(op.kind, op.from.amount, op.from.asset).text, test.amount);
    }
    // The most negative amount cannot be negated and still shows.
    EXPECT_FALSE(FinanceRowRules::amount(FinanceOperationKind::expense, Money::minorText(Money::minAmount), "KZT")
                     .text.isEmpty());
}

// An operation's plan mark and an account's shared mark are words on a
// capsule of the second surface.
TEST_F(FinanceViews, PlanAndSharedMarksLieOnTheSecondSurface)
{
    // A shareId is what makes an account shared; it is added before the closing brace of the
    // fixture's JSON.
    QByteArray shared = f::accountJson("a4", "Family", "KZT", "0");
    shared.insert(shared.size() - 1, R"(,"shareId":"s1")");
    f::answerLoad(service, f::overviewJson({f::accountJson("a1", "Kaspi Gold", "KZT", "25000000"), shared}));
    runTask(data->finance().load());
    FinanceView view(*data);
    settle();
    const FinanceOverview known = overview();
    // The row is created without a parent, so the test has to own it; the same goes for the one
    // after it.
    const std::unique_ptr<QWidget> planned(
        FinanceRows::operationRow(operation(f::operationJson("o9", "expense", "100", "planned")), known, false, {}));
    const std::unique_ptr<QWidget> actual(
        FinanceRows::operationRow(operation(f::operationJson("o8", "expense", "100")), known, false, {}));
    // The counterparts without the mark come first: an actual operation and an account without a
    // shareId carry no badge.
    EXPECT_FALSE(actual->findChild<QWidget*>("finance.planBadge"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.account.Kaspi Gold")->findChild<QWidget*>("finance.sharedBadge"));
    for (QWidget* badge : {planned->findChild<QWidget*>("finance.planBadge"),
                           view.findChild<QWidget*>("finance.account.Family")->findChild<QWidget*>("finance.sharedBadge")}) {
        ASSERT_TRUE(badge);
        // The planned row was not laid out by any window, so its badge has no useful size until it
        // is given its own hint. grab then draws it even though it is not on screen.
        badge->resize(badge->sizeHint());
        const QImage drawn = badge->grab().toImage();
        // Two pixels in, at half height, is inside the capsule's round end but still left of the
        // text, so the pixel shows the fill alone. Nearer the top or bottom the curve would leave
        // it outside.
        EXPECT_EQ(drawn.pixelColor(2, drawn.height() / 2).rgb(), Theme::surface2().current().rgb())
            << badge->accessibleName().toStdString();
    }
}

TEST_F(FinanceViews, ARouteCardSumsItsTotalsAndShowsEachLegAsItCame)
{
    using Components::Schemas::FinanceRoute;
    // The fixture gives a plain route, and the totals and legs are then set by hand so that each
    // sum below can be followed.
    FinanceRoute route = FinanceRoute::fromJson(QJsonDocument::fromJson(f::routeJson("r1", "To cash")).object());
    // Fees of 500 and a rate loss of -200 add up to 300 minor units, the 3 ₸ of the total line. A
    // negative loss is a gain, and the footer says so in words.
    route.totalFeesInBase = QStringLiteral("500");
    route.totalRateLossInBase = QStringLiteral("-200");
    route.unknownLegs = 2;
    FinanceRoute::LegsPayloadPayload leg;
    leg.at = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    leg.sent = {QStringLiteral("USD"), QStringLiteral("10000")};
    // An amount that is not a number is shown as it came, "x KZT", so an odd record from the
    // server still has a readable line.
    leg.received = {QStringLiteral("KZT"), QStringLiteral("x")};
    leg.referenceRate = QStringLiteral("1");
    leg.rateLossInBase = QStringLiteral("-200");
    leg.approximate = true;
    // Both legs are marked approximate, yet the footer carries its note on USDT and USDC once.
    route.legs = {leg, leg};
    EXPECT_EQ(FinanceRouteText::totalText(route), u"Lost in total: 3 ₸");
    EXPECT_EQ(FinanceRouteText::legLine(leg), u"$100 → x KZT");
    EXPECT_EQ(FinanceRouteText::legDetails(leg, route.base), u"Mar 5 · On the rate: −2 ₸");
    EXPECT_EQ(FinanceRouteText::footer(route),
              u"Fees: 5 ₸ · On the rate: −2 ₸ (gained on the rate) · USDT and USDC at the dollar rate · no reference rate: 2");
    // Fees that cannot be read count as nothing, which leaves the total at the rate loss alone,
    // -200.
    route.totalFeesInBase = QStringLiteral("?");
    EXPECT_EQ(FinanceRouteText::total(route), Money::Amount(-200));
    // The largest amount plus 1 stays at the largest amount; the sum is capped and does not wrap
    // round to a negative one.
    route.totalFeesInBase = Money::minorText(Money::maxAmount);
    route.totalRateLossInBase = QStringLiteral("1");
    EXPECT_EQ(FinanceRouteText::total(route), Money::maxAmount);
}

TEST_F(FinanceViews, SheetIdentitiesFollowTheirCaseAndRecord)
{
    FinanceOperation edited = operation(f::operationJson("o7", "income", "1"));
    Components::Schemas::FinanceAccount account;
    account.id = QStringLiteral("a1");
    // plain takes just the kind, so the share a sheet belongs to is set afterwards.
    FinanceSheet invite = FinanceSheet::plain(FinanceSheet::Kind::shareInvite);
    invite.shareId = QStringLiteral("s1");
    FinanceSheet settings = FinanceSheet::plain(FinanceSheet::Kind::shareSettings);
    settings.shareId = QStringLiteral("s1");
    // An identity is the case plus the record, if there is one. Editing o7 gives op-o7 whatever
    // its kind, while new operations differ by kind, and the invite and the settings of the same
    // share s1 must not be taken for one sheet.
    const QList<std::pair<FinanceSheet, QString>> cases = {
        {FinanceSheet::newOperation(FinanceOperationKind::expense), "op-expense"},
        {FinanceSheet::newOperation(FinanceOperationKind::transfer), "op-transfer"},
        {FinanceSheet::editOperation(edited), "op-o7"},
        {FinanceSheet::forAccount(std::nullopt), "account-new"},
        {FinanceSheet::forAccount(account), "account-a1"},
        {FinanceSheet::plain(FinanceSheet::Kind::category), "category"},
        {FinanceSheet::plain(FinanceSheet::Kind::shareNew), "share-new"},
        {invite, "share-invite-s1"},
        {settings, "share-settings-s1"},
        {FinanceSheet::plain(FinanceSheet::Kind::debt), "debt-new"},
        {FinanceSheet::plain(FinanceSheet::Kind::budget), "budget-new"},
    };
    for (const auto& [sheet, id] : cases)
        EXPECT_EQ(sheet.id(), id);
}

TEST_F(FinanceViews, TheFormPreparesFromDefaultsOrTheEditedRecord)
{
    // A fixed moment is passed in, so the results do not depend on when the test runs.
    const QDateTime now = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    const FinanceOperationForm::Inputs none;
    // With no overview at all there is no account to choose, so the account stays empty and both
    // currencies fall back to RUB.
    const FinanceOperationForm empty = FinanceOperationForm::prepared(none, std::nullopt, FinanceOperationKind::expense, now);
    EXPECT_TRUE(empty.accountId.isEmpty());
    EXPECT_EQ(empty.asset, u"RUB");
    EXPECT_EQ(empty.toAsset, u"RUB");

    const FinanceOperationForm::Inputs in{overview(), {}, {}};
    // A transfer goes from the first account to the second and takes its currency from each: a1 in
    // KZT, a2 in USD. The fee is charged to the sending account.
    const FinanceOperationForm transfer =
        FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::transfer, now);
    EXPECT_EQ(transfer.accountId, u"a1");
    EXPECT_EQ(transfer.toId, u"a2");
    EXPECT_EQ(transfer.toAsset, u"USD");
    EXPECT_EQ(transfer.feeAccountId, u"a1");

    // An archived account the record uses is offered while it is edited.
    QByteArray json = f::operationJson("o1", "expense", "1250", "planned", "c4", "a3");
    // Holds the price in another currency: 1000 minor units of EUR, which the form shows as "10".
    json.insert(json.size() - 1, R"(,"note":"Gift","original":{"asset":"EUR","amount":"1000"})");
    // Income is passed as the kind on purpose: the record is an expense, and the record wins. Its
    // 1250 becomes "12.5", without the trailing zero.
    const FinanceOperationForm edited = FinanceOperationForm::prepared(in, operation(json), FinanceOperationKind::income, now);
    EXPECT_EQ(edited.kind, FinanceOperationKind::expense);
    EXPECT_EQ(edited.amount, u"12.5");
    EXPECT_TRUE(edited.planned);
    EXPECT_EQ(edited.categoryId, u"c4");
    EXPECT_EQ(edited.originalAmount, u"10");
    EXPECT_EQ(edited.feeAccountId, u"a3");
    EXPECT_TRUE(edited.account(in, QStringLiteral("a3")).has_value());
    // The archived account is offered only to the form whose record uses it; a new transfer cannot
    // find a3.
    EXPECT_FALSE(transfer.account(in, QStringLiteral("a3")).has_value());

    // An archived category or object is offered to no record, not even the
    // one that holds it; that record keeps it until another is picked.
    QByteArray withObjects = f::overviewJson();
    // Puts the archived object at the head of the list and leaves the others, Car among them, in
    // place.
    withObjects.replace(R"("objects":[)", R"("objects":[{"id":"ob2","name":"Old bike","kind":"other","archived":true,)"
                                          R"("version":1,"updatedAt":"2026-03-05T10:00:00.000Z"},)");
    f::answerLoad(service, withObjects);
    runTask(data->finance().load());
    settle();
    // Ties the record to the archived object, then drops the empty objectIds the fixture wrote, so
    // that the key stands there once.
    json.insert(json.size() - 1, R"(,"objectIds":["ob2"])");
    json.replace(R"("objectIds":[],)", "");
    // One sheet edits the record that holds the archived category and object, the other starts a
    // new one. The offered lists have to agree.
    FinanceOperationSheet sheet(data->finance(), operation(json), FinanceOperationKind::expense);
    FinanceOperationSheet fresh(data->finance(), std::nullopt, FinanceOperationKind::expense);
    for (FinanceOperationSheet* shown : {&sheet, &fresh}) {
        auto* category = shown->findChild<QComboBox*>("finance.form.category");
        auto* object = shown->findChild<QComboBox*>("finance.form.object");
        EXPECT_EQ(category->findText("Taxi"), -1);
        EXPECT_EQ(object->findText("Old bike"), -1);
        EXPECT_NE(object->findText("Car"), -1);
    }
    // The picker shows no choice, as the record's category is not among its entries. The form
    // still holds c4 and ob2, so saving without touching the pickers does not lose them.
    EXPECT_EQ(sheet.findChild<QComboBox*>("finance.form.category")->currentIndex(), -1);
    EXPECT_EQ(sheet.form().categoryId, u"c4");
    EXPECT_EQ(sheet.form().objectId, u"ob2");
    EXPECT_EQ(sheet.form().draft(in, std::nullopt, now).objectIds, QStringList{"ob2"});
}

// The record form shows its groups by kind, in their order, and its title
// in the bar over them follows the kind; an edited record ends in Delete.
TEST_F(FinanceViews, TheOperationSheetShowsItsGroupsByKindUnderItsTitleBar)
{
    // The titles below are compared with English text.
    LanguageScope language(QStringLiteral("en"));
    load();
    // Lists the groups in the order of the child widgets, so the comparison checks order as well
    // as presence. It asks isHidden because the sheet is not shown and isVisible would be false
    // for each group.
    const auto shownGroups = [](const FinanceOperationSheet& sheet) {
        QStringList names;
        for (const QWidget* group : sheet.findChildren<QWidget*>()) {
            if (group->objectName().startsWith(u"finance.form.section.") && !group->isHidden())
                names.append(group->objectName().mid(QStringLiteral("finance.form.section.").size()));
        }
        return names;
    };
    const auto title = [](const FinanceOperationSheet& sheet) {
        return sheet.findChild<QLabel*>(QStringLiteral("sheet.title"))->text();
    };
    FinanceOperationSheet fresh(data->finance(), std::nullopt, FinanceOperationKind::expense);
    struct Case {
        const char* segment;
        QStringList groups;
        QString title;
    };
    // One sheet passes through the kinds in turn, so groups must also go away and come back:
    // "original" is left behind with the expense, and "route" is dropped for the income and
    // returns for the transfer.
    for (const Case& c : {Case{"finance.form.kind.expense",
                               {"kind", "account", "category", "date", "original", "route", "note"},
                               "New record"},
                          Case{"finance.form.kind.income", {"kind", "account", "category", "date", "note"}, "New record"},
                          Case{"finance.form.kind.transfer",
                               {"kind", "account", "transfer", "fee", "date", "route", "note"},
                               "Record a transfer"}}) {
        SCOPED_TRACE(c.segment);
        QTest::mouseClick(fresh.findChild<QPushButton*>(QString::fromLatin1(c.segment)), Qt::LeftButton);
        EXPECT_EQ(shownGroups(fresh), c.groups);
        EXPECT_EQ(title(fresh), c.title);
    }
    const QList<QLabel*> headers =
        fresh.findChild<QWidget*>(QStringLiteral("finance.form.section.original"))->findChildren<QLabel*>();
    // value(0) gives null for an empty list, so a section without labels fails the comparison and
    // does not crash.
    EXPECT_EQ(headers.value(0) ? headers.value(0)->text() : QString(), u"Price in the service currency");

    FinanceOperationSheet edited(data->finance(), operation(f::operationJson("o1", "income", "5000")),
                                 FinanceOperationKind::income);
    EXPECT_EQ(shownGroups(edited), QStringList({"kind", "account", "category", "date", "note", "delete"}));
    EXPECT_EQ(title(edited), u"Record");
}

// Return in the delete question keeps the operation: Cancel is its default.
TEST_F(FinanceViews, ReturnInTheDeleteQuestionKeepsTheOperation)
{
    load();
    FinanceOperationSheet sheet(data->finance(), operation(f::operationJson("o1", "expense", "5000")),
                                FinanceOperationKind::expense);
    QString defaultText;
    // Queued before remove, which opens a modal question and does not return until it is answered.
    // The timer fires inside the question's own event loop and presses the key there.
    QTimer::singleShot(0, [&] {
        // If no message box is up, the cast gives null and the default text stays empty, so the
        // comparison below fails and the lambda does no harm.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Read before the key press, since Return closes the box.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    sheet.remove();
    settle();
    EXPECT_EQ(defaultText, L10n::Finance::Form::cancel());
    EXPECT_EQ(service.count("DELETE /api/v1/finance/operations/o1"), 0);
}

TEST_F(FinanceViews, TheFormReadsTransfersRatesFeesAndItsChecks)
{
    const QDateTime now = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    const FinanceOperationForm::Inputs in{overview(), {}, {}};
    FinanceOperationForm form = FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::transfer, now);
    // 100 KZT goes out, but the received amount is missing, and between two currencies it cannot
    // be worked out from the one sent. That is why the form reports a problem.
    form.amount = QStringLiteral("100");
    EXPECT_EQ(form.problem(in), u"Check the amount: digits only, no more decimals than the currency has");
    // A comma is taken as the decimal sign. 0.2 USD for 100 KZT gives the rate 0.002.
    form.toAmount = QStringLiteral("0,2");
    EXPECT_FALSE(form.problem(in).has_value());
    EXPECT_EQ(form.rateText(), u"0.002");
    form.fee = QStringLiteral("5");
    const auto preview = form.balancePreview(in);
    // Stops the test here if the list is shorter, as the two lines below index into it.
    ASSERT_EQ(preview.size(), 2);
    // a1 pays the amount and the fee: 25000000 − 10000 − 500 = 24989500 minor units.
    EXPECT_EQ(Money::minorText(preview[0].after), u"24989500");
    // a2 receives 0.2 USD, so 120050 + 20 = 120070. The fee touches only the sending side.
    EXPECT_EQ(Money::minorText(preview[1].after), u"120070");
    // A fee typed as zero is a mistake to report, while an empty field simply means no fee; it is
    // cleared again so that the checks below start without it.
    form.fee = QStringLiteral("0");
    EXPECT_TRUE(form.problem(in).has_value());
    form.fee.clear();

    // A same-asset transfer receives what it sent.
    form.chooseToAccount(in, QStringLiteral("a1"));
    form.toAmount.clear();
    EXPECT_EQ(form.toAmountMinor(), u"10000");
    EXPECT_FALSE(form.rateText().has_value());

    FinanceOperationForm expense = FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::expense, now);
    // The space groups digits and the comma starts the decimals: "1 234,5" is 1,234.50, or 123450
    // minor units.
    expense.amount = QStringLiteral("1 234,5");
    // The typed code is trimmed and put in capitals, so " usd" is sent as USD.
    expense.setOriginalAsset(QStringLiteral(" usd"));
    expense.originalAmount = QStringLiteral("2.5");
    expense.setNote(QStringLiteral("  \n "));
    // A marker for a route that is still to be made. The draft replaces it with the id passed in,
    // "r9", which the caller gets by creating the route first.
    expense.routeId = FinanceOperationForm::newRoute;
    const FinanceOperationDraft draft = expense.draft(in, QStringLiteral("r9"), now);
    EXPECT_EQ(draft.from.amount, u"123450");
    ASSERT_TRUE(draft.original.has_value());
    EXPECT_EQ(draft.original->asset, u"USD");
    EXPECT_EQ(draft.original->amount, u"250");
    EXPECT_FALSE(draft.note.has_value());
    EXPECT_EQ(draft.routeId, u"r9");
    EXPECT_EQ(draft.at, now);
    // An income has no route. The form still holds the marker and "r9" is still passed in, but the
    // kind decides and the draft leaves the route out.
    expense.chooseKind(FinanceOperationKind::income);
    EXPECT_FALSE(expense.draft(in, QStringLiteral("r9"), now).routeId.has_value());
}

TEST_F(FinanceViews, ASheetSavesOnceAndARouteMadeBeforeAFailureIsNotMadeAgain)
{
    load();
    FinanceOperationSheet sheet(data->finance(), std::nullopt, FinanceOperationKind::expense);
    auto* amount = sheet.findChild<QLineEdit*>("finance.form.amount");
    QTest::keyClicks(amount, "12.5");
    auto* route = sheet.findChild<QComboBox*>("finance.form.route");
    // The last entry of the picker is the one for a new route. Setting the index in code does not
    // emit activated, which Qt keeps for the user's own choice, so the signal is sent by hand.
    route->setCurrentIndex(route->count() - 1);
    Q_EMIT route->activated(route->count() - 1);
    QTest::keyClicks(sheet.findChild<QLineEdit*>("finance.form.routeName"), "Card to cash");
    service.answer("POST /api/v1/finance/routes", 200, f::routeJson("r1", "Card → cash"));
    service.answer("POST /api/v1/finance/operations", 422, "{}");
    auto* save = sheet.findChild<QPushButton*>("finance.form.save");
    // While the gate is set, a request waits for its outcome. That holds the save open long enough
    // for a second click to arrive in the middle of it.
    service.gate = SharedOutcome<bool>();
    // The copy shares the outcome with the one in the service, so the test can still resolve it
    // after the service has let go of its own.
    SharedOutcome<bool> gate = *service.gate;
    QTest::mouseClick(save, Qt::LeftButton);
    // The second click lands on a save under way and must do nothing: one route and one operation
    // are counted below.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    // Taken away before the waiting request is released, so that the operation, which is sent
    // after the route, passes without stopping at a gate.
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/routes"), 1);
    EXPECT_EQ(service.count("POST /api/v1/finance/operations"), 1);
    EXPECT_EQ(text(sheet, "finance.form.error"), u"The account, currency or category doesn’t fit this record");
    // The refusal leaves the sheet open with what was typed, ready to be tried again.
    EXPECT_EQ(amount->text(), u"12.5");

    service.answer("POST /api/v1/finance/operations", 200, f::operationJson("n1", "expense", "1250"));
    QSignalSpy finished(&sheet, &FinanceOperationSheet::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    EXPECT_EQ(finished.size(), 1);
    // Still one route: the second attempt takes r1 from the first, as its name has not changed
    // since. A second POST would leave a duplicate behind.
    EXPECT_EQ(service.count("POST /api/v1/finance/routes"), 1);
}

// A save runs to its end when its sheet closes on the way; a route made
// before a failure is used again only while its name stands.
TEST_F(FinanceViews, ASaveEndsWithoutItsSheetAndARenamedRouteIsMadeAnew)
{
    load();
    // Created on the heap and without a parent because the test deletes it in the middle of a
    // save.
    QPointer<FinanceOperationSheet> sheet = new FinanceOperationSheet(data->finance(), std::nullopt,
                                                                      FinanceOperationKind::expense);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("finance.form.amount"), "12.5");
    auto* route = sheet->findChild<QComboBox*>("finance.form.route");
    route->setCurrentIndex(route->count() - 1);
    Q_EMIT route->activated(route->count() - 1);
    auto* name = sheet->findChild<QLineEdit*>("finance.form.routeName");
    QTest::keyClicks(name, "Card to cash");
    service.answer("POST /api/v1/finance/routes", 200, f::routeJson("r1", "Card to cash"));
    service.answer("POST /api/v1/finance/operations", 422, "{}");
    auto* save = sheet->findChild<QPushButton*>("finance.form.save");
    // The first attempt makes route r1 and then fails on the operation, which leaves a made route
    // for the next attempt to use or pass over.
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    ASSERT_EQ(service.count("POST /api/v1/finance/routes"), 1);

    // With everything selected, typing replaces the old name instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, "Cash to card");
    service.answer("POST /api/v1/finance/routes", 200, f::routeJson("r2", "Cash to card"));
    service.answer("POST /api/v1/finance/operations", 200, f::operationJson("n1", "expense", "1250"));
    // Set before the click, so the second save is caught at its first request and the sheet can be
    // deleted while that request is waiting.
    service.gate = SharedOutcome<bool>();
    SharedOutcome<bool> gate = *service.gate;
    QTest::mouseClick(save, Qt::LeftButton);
    // From here the save has no sheet. The pointers to its fields and button are gone with it and
    // are not used again.
    delete sheet.data();
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/routes"), 2);
    ASSERT_EQ(service.count("POST /api/v1/finance/operations"), 2);
    QString sentRoute;
    // Two operations were sent, and the loop keeps the route of the last: the first carries the
    // refused attempt, the second is the one of interest.
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == u"POST /api/v1/finance/operations")
            sentRoute = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object()["routeId"].toString();
    }
    EXPECT_EQ(sentRoute, u"r2") << "the operation goes with the new route";
}

// What the form stores goes back into its field only where it differs from
// what was typed, and the cursor stays where the typing was.
TEST_F(FinanceViews, TheOperationsTextFieldsKeepTheirCursor)
{
    load();
    FinanceOperationSheet sheet(data->finance(), std::nullopt, FinanceOperationKind::expense);
    struct Case {
        const char* field;
        QString before;
        int cursor;
        QString typed;
        QString after;
        int cursorAfter;
    };
    // The cursor moves by what was typed: 5 + 2 = 7 in the note, 5 + 3 = 8 in the name. The
    // currency is the hard case: "UsD" is stored as "USD" and has to be written back, which by
    // itself would send the cursor to the end, 3, and not leave it at 2.
    for (const Case& c : {Case{"finance.form.note", "hello world", 5, "XY", "helloXY world", 7},
                          Case{"finance.form.routeName", "Card cash", 5, "to ", "Card to cash", 8},
                          Case{"finance.form.originalAsset", "UD", 1, "s", "USD", 2}}) {
        SCOPED_TRACE(c.field);
        auto* field = sheet.findChild<QLineEdit*>(c.field);
        ASSERT_TRUE(field);
        field->setText(c.before);
        // setText does not emit textEdited, so without this line the form would not know the
        // starting text and would compare the typing with an older value.
        Q_EMIT field->textEdited(c.before);
        // Has to follow setText, which moves the cursor to the end.
        field->setCursorPosition(c.cursor);
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(field->cursorPosition(), c.cursorAfter);
    }
}

// The amounts and the currency of the original price line up at the
// trailing edge, the text fields' own leading alignment notwithstanding.
TEST_F(FinanceViews, TheAmountAndCurrencyFieldsLineUpAtTheTrailingEdge)
{
    load();
    FinanceOperationSheet sheet(data->finance(), std::nullopt, FinanceOperationKind::expense);
    // The received amount and the fee belong to transfers and are hidden for an expense, but
    // findChild finds hidden fields too.
    for (const char* name : {"finance.form.amount", "finance.form.toAmount", "finance.form.fee",
                             "finance.form.originalAsset", "finance.form.originalAmount"}) {
        auto* field = sheet.findChild<QLineEdit*>(name);
        ASSERT_TRUE(field) << name;
        // The mask leaves out the vertical part of the alignment, which is of no interest here.
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << name;
    }
}

// "All" and the tinted body under the header open the finance screen; the
// header's title does not, nor does the empty state apart from its chip.
TEST_F(FinanceViews, TheTodayCardShowsOnlyWithFinancesAndOpensTheScreen)
{
    load();
    TodayFinanceCard card(*data);
    // Finances are loaded but the module is not switched on, so the card takes up no room at all.
    EXPECT_EQ(card.height(), 0);
    data->setModules({QStringLiteral("finance")});
    EXPECT_EQ(text(card, "today.finance.spent"), u"50 ₸ this month");
    card.resize(360, card.sizeHint().height());
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, eventWaitMs));
    AppRouter& router = data->router();
    // Empties the tab's path before each click, so a true result can only come from that click and
    // not from the one before. A null point stands for the target's centre, which also means that
    // (0, 0) itself cannot be asked for.
    const auto opened = [&router](QWidget* target, QPoint at = {}) {
        router.setPath(router.tab(), {});
        QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
        return router.path(router.tab()) == QList<Route>{Route::finance()};
    };
    auto* body = card.findChild<QWidget*>("today.finance.body");
    ASSERT_TRUE(body);
    auto* all = card.findChild<PressButton*>("today.finance.all");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->label()->palette().color(QPalette::WindowText), Theme::primary().current()) << "a link's colour";
    EXPECT_TRUE(opened(all));
    EXPECT_TRUE(opened(body));
    EXPECT_LT(body->geometry().top(), card.findChild<QWidget*>("today.finance.spent")->mapTo(&card, QPoint()).y());
    // Whatever lies four pixels in from the top left corner is the header, above the tinted body.
    QWidget* title = card.childAt(4, 4);
    ASSERT_TRUE(title);
    EXPECT_FALSE(opened(title)) << "the header's title";
    router.setPath(router.tab(), {});
    // The body also answers to the keyboard: with the focus on it, Space opens the screen like a
    // click.
    body->setFocus();
    QTest::keyClick(body, Qt::Key_Space);
    EXPECT_EQ(router.path(router.tab()), QList<Route>{Route::finance()});

    // Leaves only the archived account, which turns the same card to its empty state.
    f::answerLoad(service, f::overviewJson({f::accountJson("a3", "Old card", "KZT", "0", true)}));
    runTask(data->finance().load());
    settle();
    auto* chip = card.findChild<QWidget*>("today.finance.addAccount");
    ASSERT_TRUE(chip);
    // Looked up again because the card's content has changed, and the widget found at this spot
    // before belonged to the earlier state.
    QWidget* frame = card.childAt(4, 4);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(opened(frame)) << "the empty state's frame";
    EXPECT_TRUE(opened(chip));
}

// What opens a record or the screen (an account card, an operation row,
// Today's card and its "All") shrinks and dims while held and springs back
// when let go, opening what it shows.
TEST_F(FinanceViews, WhatOpensARecordShrinksAndDimsWhileHeld)
{
    load();
    // Without the module the Today card stays empty, and its two places below would not be found.
    data->setModules({QStringLiteral("finance")});
    FinanceView view(*data);
    view.resize(900, 800);
    view.show();
    TodayFinanceCard card(*data);
    card.resize(360, card.sizeHint().height());
    card.show();
    settle();
    const std::pair<QWidget*, const char*> places[] = {
        {&view, "finance.account.Kaspi Gold"}, {&view, "finance.operation.o1"},
        {&card, "today.finance.body"}, {&card, "today.finance.all"}};
    for (const auto& [root, name] : places) {
        SCOPED_TRACE(name);
        auto* button = root->findChild<PressButton*>(name);
        ASSERT_TRUE(button);
        // Press and release are sent separately, so the state in between can be looked at. The
        // values are read straight after each event, without waiting for an animation.
        QTest::mousePress(button, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(button->pressStyle()->scale(), PressStyle::pressedScale);
        EXPECT_DOUBLE_EQ(button->pressStyle()->opacity(), PressStyle::pressedOpacity);
        EXPECT_FALSE(view.sheet()) << "nothing opens before the release";
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(button->pressStyle()->scale(), 1.0);
        EXPECT_DOUBLE_EQ(button->pressStyle()->opacity(), 1.0);
        // The two roots open in different ways: the Today card pushes the finance route on the
        // router, while the screen opens a sheet of its own.
        EXPECT_TRUE(root == &card ? data->router().path(data->router().tab()) == QList<Route>{Route::finance()}
                                  : view.sheet().has_value());
        // Both are reset, whichever was used, so that "nothing opens" in the next pass starts from
        // nothing open.
        view.setSheet(std::nullopt);
        data->router().setPath(data->router().tab(), {});
    }
}

// The route name keeps 60 characters as people count them and is sent
// trimmed of spaces; a refused one stays typed with the reason shown.
TEST_F(FinanceViews, ARouteIsNamedInPlaceAndSentTrimmed)
{
    load();
    FinanceView view(*data);
    settle();
    QTest::mouseClick(view.findChild<QPushButton*>("finance.routes.add"), Qt::LeftButton);
    settle();
    auto* field = view.findChild<QLineEdit*>("finance.routes.name");
    ASSERT_TRUE(field);
    // Three emoji held together by two joiners: one character to the reader but 8 UTF-16 units.
    // Eighty of them are 640 units, and the limit must leave 60 whole families, 480 units, without
    // cutting one apart.
    const QString family = QStringLiteral("👨‍👩‍👧");
    QString long_;
    for (int i = 0; i < 80; ++i)
        long_ += family;
    field->setFocus();
    // The selection is replaced by the single space, so nothing but the space is left of any name
    // the field started with.
    field->selectAll();
    QTest::keyClicks(field, " ");
    auto* save = view.findChild<QPushButton*>("finance.routes.save");
    EXPECT_FALSE(save->isEnabled()) << "spaces only";
    field->clear();
    field->insert(long_);
    // insert does not emit textEdited, so the signal that applies the limit is sent by hand.
    Q_EMIT field->textEdited(field->text());
    EXPECT_EQ(field->text(), family.repeated(60));

    service.answer("POST /api/v1/finance/routes", 500, "{}");
    field->setText(QStringLiteral("  Card → cash\t"));
    Q_EMIT field->textEdited(field->text());
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    // Reads the name from the last request sent, so it has to be called right after the save and
    // before anything else reaches the service.
    const auto sentName = [this] {
        const ZazorClient::Request& last = service.requests.last();
        return QJsonDocument::fromJson(last.body.value_or(QByteArray())).object()["name"].toString();
    };
    EXPECT_EQ(sentName(), u"Card → cash");
    EXPECT_EQ(view.actionError(), u"Not saved — try again");
    // Found anew, since the screen may have been rebuilt after the failure and the old pointer
    // would then be stale.
    field = view.findChild<QLineEdit*>("finance.routes.name");
    ASSERT_TRUE(field);
    // The field keeps the spaces and the tab as typed; trimming is done only for what is sent.
    EXPECT_EQ(field->text(), u"  Card → cash\t");

    service.answer("POST /api/v1/finance/routes", 200, f::routeJson("r1", "Card → cash"));
    QTest::mouseClick(view.findChild<QPushButton*>("finance.routes.save"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(view.findChild<QLineEdit*>("finance.routes.name")) << "the row closes";
    EXPECT_EQ(data->finance().routes().size(), 1);
}

// Each settings choice sends that one field of the profile; the pickers
// show what the reloaded profile holds.
TEST_F(FinanceViews, TheSettingsSendOneProfileFieldEach)
{
    load();
    FinanceView view(*data);
    view.resize(720, 2400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, eventWaitMs));
    settle();
    // A line parts the main currency, with its hint, from the month start.
    const auto top = [&view](const char* name) {
        const QWidget* widget = view.findChild<QWidget*>(name);
        return widget ? widget->mapTo(&view, QPoint()).y() : -1;
    };
    EXPECT_LT(top("finance.settings.baseAsset"), top("finance.settings.divider"));
    EXPECT_LT(top("finance.settings.divider"), top("finance.settings.monthStart"));
    struct Case {
        const char* picker;
        QString choice;
        const char* field;
        QJsonValue sent;
    };
    for (const Case& c : {Case{"finance.settings.baseAsset", QStringLiteral("USD"), "baseAsset", QJsonValue("USD")},
                          Case{"finance.settings.monthStart", QStringLiteral("15"), "monthStart", QJsonValue(15)}}) {
        SCOPED_TRACE(c.field);
        // The overview as the server would hold it after the choice, with just the one profile
        // field changed. It is served on the reload that follows the PATCH.
        QByteArray changed = f::overviewJson();
        changed.replace(R"("profile":{"baseAsset":"KZT","monthStart":1})",
                        c.sent.isString() ? R"("profile":{"baseAsset":"USD","monthStart":1})"
                                          : R"("profile":{"baseAsset":"KZT","monthStart":15})");
        // The PATCH itself answers with the old values on purpose. The picker can then show the
        // new choice only if it reads the reloaded profile and not this reply.
        service.answer("PATCH /api/v1/finance/profile", 200, R"({"baseAsset":"KZT","monthStart":1})");
        auto* box = view.findChild<QComboBox*>(c.picker);
        ASSERT_TRUE(box);
        const int index = box->findText(c.choice);
        ASSERT_GE(index, 0);
        f::answerLoad(service, changed);
        // Moves the picker without emitting activated, which is therefore sent by hand, as a
        // user's choice would.
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        settle();
        QJsonObject body;
        // Runs through all the requests so far and keeps the last PATCH, which is the one of this
        // pass.
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == u"PATCH /api/v1/finance/profile")
                body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
        }
        // Exactly one key: sending the other field along could overwrite a value changed
        // elsewhere.
        EXPECT_EQ(body.keys(), QStringList{c.field});
        EXPECT_EQ(body[c.field], c.sent);
        EXPECT_EQ(view.findChild<QComboBox*>(c.picker)->currentText(), c.choice);
        // Puts the stored profile back to KZT and day 1, so that the next case and the refusal
        // below start from known values.
        f::answerLoad(service);
        runTask(data->finance().load());
        settle();
    }
    // A refused change keeps the stored value and says why.
    service.answer("PATCH /api/v1/finance/profile", 409, "{}");
    auto* day = view.findChild<QComboBox*>("finance.settings.monthStart");
    // The picker itself now stands at 20, so seeing "1" at the end means that it was set back to
    // the stored value after the refusal.
    day->setCurrentIndex(day->findText("20"));
    Q_EMIT day->activated(day->findText("20"));
    settle();
    EXPECT_EQ(view.actionError(), u"Changed on another device — refresh");
    EXPECT_EQ(view.findChild<QComboBox*>("finance.settings.monthStart")->currentText(), u"1");
}

// The hottest budget's bar takes its level's colour, and the records to
// review stand on a chip of the surface.
TEST_F(FinanceViews, TheTodayCardColoursItsBudgetByLevelAndChipsTheReviewCount)
{
    data->setModules({QStringLiteral("finance")});
    struct Case {
        const char* level;
        int percent;
        DynamicColor colour;
    };
    // The colour is chosen by the level, with a fitting percentage for the width of the bar: 40
    // for ok, 85 for warn, 100 for over.
    for (const Case& c : {Case{"ok", 40, FinanceText::financeColors().vivid}, Case{"warn", 85, Theme::warning()},
                          Case{"over", 100, Theme::danger()}}) {
        SCOPED_TRACE(c.level);
        f::answerLoad(service);
        service.answer("GET /api/v1/finance/budgets", 200, f::pageJson({f::budgetJson("bu1", c.level, c.percent)}));
        // A copy of an ordinary record with only the review flag turned on.
        QByteArray review = f::operationJson("o2", "expense", "700");
        review.replace(R"("needsReview":false)", R"("needsReview":true)");
        // Three records, two of them flagged, so the count must be 2 and not the length of the
        // list.
        service.answer("GET /api/v1/finance/operations", 200,
                       f::pageJson({f::operationJson("o1", "expense", "5000"), review, review}));
        runTask(data->finance().load());
        settle();
        TodayFinanceCard card(*data);
        card.resize(360, card.sizeHint().height());
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, eventWaitMs));
        auto* bar = card.findChild<QWidget*>("today.finance.budgetBar");
        ASSERT_TRUE(bar);
        const QImage drawn = bar->grab().toImage();
        // At x equal to the bar's height the pixel is past the rounded end, whose radius is half
        // of that, and still within the filled part, even at 40 percent.
        EXPECT_EQ(drawn.pixelColor(bar->height(), bar->height() / 2).rgb(), c.colour.current().rgb());

        EXPECT_EQ(text(card, "today.finance.review"), u"Records to review: 2");
        auto* chip = card.findChild<QWidget*>("today.finance.reviewChip");
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->width(), card.findChild<QWidget*>("today.finance.budget")->width()) << "the card's full width";
        // Two pixels from the top, in the middle, is chip without text.
        EXPECT_EQ(chip->grab().toImage().pixelColor(chip->width() / 2, 2).rgb(), Theme::surface().current().rgb());
    }
}

// The screen's borderless text buttons (section adds, list switches, the
// new budget) read as links, in the primary colour; only
// the refusals keep the danger colour. The export buttons are plain ones
// inside a capsule outline, in the text colour.
TEST_F(FinanceViews, BorderlessTextButtonsReadAsLinks)
{
    load();
    data->setModules({QStringLiteral("finance")});
    FinanceView view(*data);
    TodayFinanceCard card(*data);
    settle();
    QStringList links;
    for (QWidget* root : {static_cast<QWidget*>(&view), static_cast<QWidget*>(&card)}) {
        for (const QPushButton* button : root->findChildren<QPushButton*>()) {
            // Filled buttons and those with only a symbol are passed over; the rule concerns flat
            // buttons with words.
            if (!button->isFlat() || button->text().isEmpty())
                continue;
            const ZazorButtonRole role = ZazorButtonRoles::of(button);
            if (button->objectName().startsWith(QLatin1String("finance.export."))) {
                EXPECT_EQ(role, ZazorButtonRole::plain) << button->objectName().toStdString();
                continue;
            }
            if (role == ZazorButtonRole::link)
                links << button->objectName();
            EXPECT_TRUE(role == ZazorButtonRole::link || role == ZazorButtonRole::plainDestructive)
                << button->objectName().toStdString();
        }
    }
    // The loop above would also pass if it had met no buttons, so a few known ones have to be
    // among the links it found.
    for (const char* name : {"finance.share.new", "finance.debts.add", "finance.budgets.add"})
        EXPECT_TRUE(links.contains(QLatin1String(name))) << name << " among " << links.join(' ').toStdString();

    // A button's symbol is drawn in its label's colour: the primary
    // colour on links, the primary's foreground on the primary fill.
    const auto ink = [](const QIcon& icon) {
        const QImage image = icon.pixmap(QSize(24, 24)).toImage();
        QColor strongest(Qt::transparent);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > strongest.alpha())
                    strongest = image.pixelColor(x, y);
        return strongest;
    };
    int checked = 0;
    for (const QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->icon().isNull())
            continue;
        const QColor drawn = ink(button->icon());
        const QColor label = ZazorButtonRoles::label(ZazorButtonRoles::of(button)).current();
        // The differences of the three channels are added up, and up to 12 is let pass for
        // rounding when a smooth shape is drawn; another colour of the theme should be much
        // further off.
        EXPECT_LE(std::abs(drawn.red() - label.red()) + std::abs(drawn.green() - label.green()) +
                      std::abs(drawn.blue() - label.blue()),
                  12)
            << button->objectName().toStdString();
        ++checked;
    }
    // Makes sure that the colours were compared at least once.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(ZazorButtonRoles::of(view.findChild<QPushButton*>("finance.refresh")), ZazorButtonRole::link);
}

// However the share sheet of an export goes, the shared copy goes with it.
TEST_F(FinanceViews, AnExportsSharedCopyGoesWithItsSheet)
{
    // Declared first and so destroyed last: the guard below has already put the environment back
    // when the folder goes.
    const TempDir cache;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    // On Linux this variable decides where the cache lies. It must be set before the shared copy
    // is written, so that the test keeps to its own folder.
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const auto restore = qScopeGuard([&savedCache] { qputenv("XDG_CACHE_HOME", savedCache); });
    load();
    FinanceView view(*data);
    view.resize(640, 900);
    view.show();
    settle();
    const QUrl url = ShareFiles::temporaryFile("date,amount\n", QStringLiteral("finance.csv"));
    auto* section = view.findChild<FinanceImportSection*>();
    ASSERT_NE(section, nullptr);
    // Stands in for a finished export: the signal is what makes the screen open the share sheet,
    // so no request is needed.
    Q_EMIT section->exported(url);
    settle();
    auto* sheet = view.findChild<ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The copy has to last while the sheet is open, as it is what gets shared. Closing with Done
    // then removes both the file and the folder that held it.
    EXPECT_TRUE(QFileInfo::exists(url.toLocalFile()));
    QTest::mouseClick(sheet->findChild<QPushButton*>("share.done"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(QFileInfo::exists(url.toLocalFile()));
    EXPECT_FALSE(QFileInfo::exists(ShareFiles::folder()));
}

}  // namespace finance_views_test
