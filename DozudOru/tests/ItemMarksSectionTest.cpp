#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemMarksSection.h"
#include "DozudOru/itemcard/MarkDayCell.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "api/client/ZazorClient.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/Formatter.h"
#include "testing/LanguageScope.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace item_marks_section_test {

using item_card_fixture::ItemCardTest;
using app_data_fixture::ScriptedService;

const QString marksRoute = QStringLiteral("GET /api/v1/items/it1/marks");
const QString markRoute = QStringLiteral("PUT /api/v1/items/it1/marks");

// Noon of a day of 2026 in March (the item's month) or another month.
QDateTime noon(int month, int day, int hour = 12)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), Qt::UTC);
}

QJsonObject mark(const QDateTime& at, const char* outcome, const char* source = nullptr)
{
    QJsonObject made{{"at", ZazorClient::encodeDate(at)}, {"outcome", outcome}};
    if (source)
        made.insert("source", source);
    return made;
}

QByteArray page(const QJsonArray& marks, int done = 5, int skipped = 2)
{
    const QJsonObject course{{"index", 1}, {"position", 10}, {"total", 30},
                             {"start", ZazorClient::encodeDate(noon(1, 5))},
                             {"last", ZazorClient::encodeDate(noon(2, 3))},
                             {"nextStart", ZazorClient::encodeDate(noon(4, 1))}};
    return QJsonDocument(QJsonObject{{"marks", marks}, {"course", course}, {"done", done}, {"skipped", skipped}})
        .toJson(QJsonDocument::Compact);
}

// March 2026 of a daily item due on the 10th: each outcome on a day of its
// own, and on the 5th an occurrence before the due date with no mark and
// a missed one.
const QJsonArray march{
    mark(noon(3, 2), "done", "mark"),    mark(noon(3, 3), "skipped", "mark"), mark(noon(3, 4), "missed"),
    mark(noon(3, 5, 8), "none"),         mark(noon(3, 5, 18), "missed"),      mark(noon(3, 10), "current", "mark"),
    mark(noon(3, 11), "none"),           mark(noon(3, 12), "planned"),
};

class ItemMarksSectionTest : public ItemCardTest {
protected:
    std::unique_ptr<ItemCardModel> model;
    std::unique_ptr<ItemMarksSection> section;

    void closeCard() override
    {
        section.reset();
        model.reset();
    }

    ItemMarksSection& open(const QByteArray& answer = page(march), int status = 200)
    {
        service.answer(marksRoute, status, answer);
        const Item item = stored([](Item& made) {
            made.recurrence = Recurrence{.freq = Recurrence::Freq::daily, .interval = 1};
            made.dueAt = noon(3, 10);
        });
        model = std::make_unique<ItemCardModel>(item, *data, data->client());
        section = std::make_unique<ItemMarksSection>(*model);
        section->resize(420, 900);
        section->show();
        section->setActive(true);
        settle();
        return *section;
    }

    // The cell of the grid on screen that shows the day of `at`.
    MarkDayCell* cell(const QDateTime& at) const
    {
        const Calendar calendar = Calendar::current();
        const QList<QDateTime> days = ItemMarksSection::gridDays(section->anchor(), calendar);
        for (int i = 0; i < days.size(); ++i) {
            if (calendar.date(days.at(i)) == calendar.date(at))
                return section->findChild<MarkDayCell*>(QStringLiteral("item.marks.day%1").arg(i));
        }
        return nullptr;
    }
    // The cells a screen reader hears as selected, by their names.
    QStringList readAsSelected() const
    {
        QStringList names;
        for (MarkDayCell* day : section->findChildren<MarkDayCell*>()) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(day);
            if (read && read->state().selected)
                names.append(read->text(QAccessible::Name));
        }
        return names;
    }
    bool shows(const char* name) const
    {
        const QWidget* part = section->findChild<QWidget*>(name);
        return part && part->isVisibleTo(section.get());
    }
    QList<QWidget*> rows() const
    {
        QList<QWidget*> shown;
        for (QWidget* row : section->findChildren<QWidget*>(QStringLiteral("item.marks.row")))
            if (row->isVisibleTo(section.get()))
                shown.append(row);
        return shown;
    }
    static QStringList buttons(QWidget* row)
    {
        QStringList names;
        for (QPushButton* button : row->findChildren<QPushButton*>())
            names.append(button->objectName().mid(QStringLiteral("item.marks.").size()) + ":" + button->text());
        return names;
    }
    QUrlQuery lastQuery() const
    {
        for (auto it = service.requests.crbegin(); it != service.requests.crend(); ++it)
            if (ScriptedService::key(*it) == marksRoute)
                return QUrlQuery(it->url);
        return {};
    }
};

// The section opens on the due date's month, waits with a spinner, asks
// for exactly the six weeks on screen and then shows the month.
TEST_F(ItemMarksSectionTest, TheFirstLoadAsksForTheDueMonthsSixWeeksAndShowsThem)
{
    SharedOutcome<bool> gate;
    service.held.insert(marksRoute, gate);
    ItemMarksSection& marks = open();
    EXPECT_EQ(Calendar::current().date(marks.anchor()).month(), 3);
    EXPECT_TRUE(shows("item.marks.loading"));
    EXPECT_FALSE(shows("item.marks.status"));
    EXPECT_FALSE(shows("item.marks.legend"));

    const Calendar calendar = Calendar::current();
    const QList<QDateTime> days = ItemMarksSection::gridDays(marks.anchor(), calendar);
    ASSERT_EQ(days.size(), 42);
    const QUrlQuery query = lastQuery();
    EXPECT_EQ(query.queryItemValue("from", QUrl::FullyDecoded), ZazorClient::encodeDate(calendar.startOfDay(days.first())));
    EXPECT_EQ(query.queryItemValue("to", QUrl::FullyDecoded),
              ZazorClient::encodeDate(calendar.addingDays(1, calendar.startOfDay(days.last()))->addSecs(-1)));

    gate.resolve(true);
    settle();
    EXPECT_FALSE(shows("item.marks.loading"));
    EXPECT_TRUE(shows("item.marks.legend"));
    EXPECT_EQ(marks.findChild<QLabel*>("item.marks.summary")->text(), "Done 5 · skipped 2");
    // Each marked day takes its first mark's state and can be chosen; a day
    // without a mark cannot.
    EXPECT_TRUE(cell(noon(3, 5))->isEnabled());
    EXPECT_TRUE(cell(noon(3, 5))->accessibleName().endsWith(u" — No mark"));
    EXPECT_TRUE(cell(noon(3, 2))->accessibleName().endsWith(u" — Done"));
    EXPECT_FALSE(cell(noon(3, 20))->isEnabled());
    EXPECT_FALSE(cell(noon(3, 20))->accessibleName().contains(u"—"));
}

// The month bar names the month and its year as the interface language
// writes them, in the order of its own long dates (the year first in
// Kazakh), starting with a capital.
TEST_F(ItemMarksSectionTest, TheMonthTitleIsTheLanguagesOwnMonthAndYear)
{
    ItemMarksSection& marks = open();
    for (const QString language : {"en", "ru", "kk"}) {
        const LanguageScope scope(language);
        // A page there and back writes the month again.
        QTest::mouseClick(marks.findChild<QWidget*>("item.marks.next"), Qt::LeftButton);
        QTest::mouseClick(marks.findChild<QWidget*>("item.marks.prev"), Qt::LeftButton);
        settle();
        const QString title = marks.findChild<QLabel*>("item.marks.month")->text();
        const QLocale locale = L10n::Formatter().locale();
        const QString longDate = locale.dateFormat(QLocale::LongFormat);
        const qsizetype month = title.indexOf(locale.standaloneMonthName(3), 0, Qt::CaseInsensitive);
        ASSERT_GE(month, 0) << title.toStdString();
        EXPECT_EQ(title.indexOf("2026") < month, longDate.indexOf(u'y') < longDate.indexOf(u'M')) << title.toStdString();
        EXPECT_FALSE(title.at(0).isLower()) << title.toStdString();
    }
}

// A first load that fails says a connection is needed and offers no month
// to page; the next load (an edit of the item) shows the month, and a later
// failure keeps it without a word.
TEST_F(ItemMarksSectionTest, AFailedFirstLoadNeedsAConnectionUntilALoadSucceeds)
{
    ItemMarksSection& marks = open("{}", 503);
    EXPECT_TRUE(marks.failed());
    EXPECT_TRUE(shows("item.marks.status"));
    EXPECT_EQ(marks.findChild<QLabel*>("item.marks.status")->text(), "Needs a connection — open it once you are online");
    EXPECT_FALSE(shows("item.marks.loading"));
    EXPECT_FALSE(shows("item.marks.next"));
    EXPECT_FALSE(shows("item.marks.legend"));

    service.answer(marksRoute, 200, page(march));
    Item edited = model->item();
    edited.version += 1;
    model->setItem(edited);
    settle();
    EXPECT_FALSE(marks.failed());
    EXPECT_TRUE(shows("item.marks.legend"));
    EXPECT_FALSE(shows("item.marks.status"));

    service.answer(marksRoute, 503, "{}");
    edited.version += 1;
    model->setItem(edited);
    settle();
    EXPECT_TRUE(shows("item.marks.legend"));
    EXPECT_FALSE(shows("item.marks.status"));
    EXPECT_EQ(marks.marks()->marks.size(), march.size());
}

// Paging moves a month, drops the chosen day and asks for the new six
// weeks; coming back on screen keeps the month and loads it again.
TEST_F(ItemMarksSectionTest, PagingLoadsTheNextMonthAndAReturnKeepsIt)
{
    ItemMarksSection& marks = open();
    QTest::mouseClick(cell(noon(3, 2)), Qt::LeftButton);
    settle();
    ASSERT_TRUE(marks.selected());
    const int asked = service.count(marksRoute);
    QTest::mouseClick(marks.findChild<QWidget*>("item.marks.next"), Qt::LeftButton);
    settle();
    const Calendar calendar = Calendar::current();
    EXPECT_EQ(calendar.date(marks.anchor()).month(), 4);
    EXPECT_FALSE(marks.selected());
    EXPECT_EQ(service.count(marksRoute), asked + 1);
    EXPECT_EQ(lastQuery().queryItemValue("from", QUrl::FullyDecoded),
              ZazorClient::encodeDate(calendar.startOfDay(ItemMarksSection::gridDays(marks.anchor(), calendar).first())));

    marks.setActive(false);
    marks.setActive(true);
    settle();
    EXPECT_EQ(calendar.date(marks.anchor()).month(), 4) << "the due date does not pull it back";
    EXPECT_EQ(service.count(marksRoute), asked + 2);

    QTest::mouseClick(marks.findChild<QWidget*>("item.marks.prev"), Qt::LeftButton);
    QTest::mouseClick(marks.findChild<QWidget*>("item.marks.prev"), Qt::LeftButton);
    settle();
    EXPECT_EQ(calendar.date(marks.anchor()).month(), 2);
}

// A chosen day lists one row per occurrence, in the order received, with
// the buttons its outcome allows, and its cell alone is read as selected;
// choosing it again clears the choice.
TEST_F(ItemMarksSectionTest, AChosenDayOffersTheButtonsItsOutcomesAllow)
{
    ItemMarksSection& marks = open();
    const struct {
        QDateTime day;
        QList<QStringList> rows;
    } cases[] = {
        {noon(3, 2), {{"markSkip:Skip", "clear:Clear mark"}}},
        {noon(3, 3), {{"markDone:Done", "clear:Clear mark"}}},
        {noon(3, 4), {{"markDone:Done", "markSkip:Skip"}}},
        {noon(3, 5), {{"markDone:Done", "markSkip:Skip"}, {"markDone:Done", "markSkip:Skip"}}},
        {noon(3, 10), {{"markDone:Done", "markSkip:Skip this time"}}},
        {noon(3, 11), {{"markSkip:Skip"}}},  // later than the due date of an open item
        {noon(3, 12), {{"markSkip:Skip"}}},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(cell(c.day), Qt::LeftButton);
        settle();
        EXPECT_EQ(readAsSelected(), QStringList{cell(c.day)->accessibleName()});
        const QList<QWidget*> shown = rows();
        ASSERT_EQ(shown.size(), c.rows.size()) << c.day.toString().toStdString();
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_EQ(buttons(shown.at(i)), c.rows.at(i)) << c.day.toString().toStdString();
        // Done is the filled main action, Skip a soft one, Clear borderless.
        for (QWidget* row : shown)
            for (QPushButton* button : row->findChildren<QPushButton*>()) {
                const QString name = button->objectName();
                const ZazorButtonRole role = name.endsWith(u".markDone") ? ZazorButtonRole::primary
                    : name.endsWith(u".clear")                          ? ZazorButtonRole::link
                                                                        : ZazorButtonRole::secondary;
                EXPECT_EQ(ZazorButtonRoles::of(button), role) << name.toStdString();
            }
        QTest::mouseClick(cell(c.day), Qt::LeftButton);
        settle();
        EXPECT_FALSE(marks.selected());
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_TRUE(readAsSelected().isEmpty());
    }
}

// A mark's line is its day, full month and time as the interface language
// joins them, then its state.
TEST_F(ItemMarksSectionTest, AMarksLineJoinsItsDayAndTimeAsTheLanguageDoes)
{
    open();
    QTest::mouseClick(cell(noon(3, 2)), Qt::LeftButton);
    settle();
    ASSERT_EQ(rows().size(), 1);
    const QDateTime local = noon(3, 2).toTimeZone(Calendar::current().timeZone());
    const QString time = QLocale(QLocale::English, QLocale::UnitedStates).toString(local.time(), QStringLiteral("h:mm AP"));
    EXPECT_EQ(rows().first()->findChild<QLabel*>()->text(),
              QStringLiteral("March %1 at %2 · Done").arg(local.date().day()).arg(time));
}

// A save sends the occurrence and its outcome with the item's version and
// holds every button until the answer; saved, the choice goes and the
// month loads again; refused, the choice stays with the failure line.
TEST_F(ItemMarksSectionTest, ASaveReloadsTheMonthAndAFailureKeepsTheChoice)
{
    ItemMarksSection& marks = open();
    QTest::mouseClick(cell(noon(3, 4)), Qt::LeftButton);
    settle();
    ASSERT_EQ(rows().size(), 1);

    service.answer(markRoute, 500, R"({"error":{"code":"down","message":"Down"}})");
    QTest::mouseClick(rows().first()->findChild<QPushButton*>("item.marks.markSkip"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(marks.isBusy());
    EXPECT_TRUE(marks.saveFailed());
    EXPECT_TRUE(shows("item.marks.failed"));
    EXPECT_TRUE(marks.selected());
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows().first()->findChild<QPushButton*>("item.marks.markSkip")->isEnabled());

    Item marked = model->item();
    marked.version = 8;
    service.answer(markRoute, 200, QJsonDocument(marked.toJson().toObject()).toJson(QJsonDocument::Compact));
    SharedOutcome<bool> gate;
    service.held.insert(markRoute, gate);
    const int asked = service.count(marksRoute);
    QTest::mouseClick(rows().first()->findChild<QPushButton*>("item.marks.markDone"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(marks.isBusy());
    EXPECT_FALSE(shows("item.marks.failed"));
    for (QPushButton* button : rows().first()->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    gate.resolve(true);
    settle();
    const auto sent = std::find_if(service.requests.crbegin(), service.requests.crend(),
                                   [](const ZazorClient::Request& request) { return ScriptedService::key(request) == markRoute; });
    ASSERT_NE(sent, service.requests.crend());
    EXPECT_EQ(QJsonDocument::fromJson(sent->body.value_or("{}")).object(),
              QJsonObject({{"occurrence", ZazorClient::encodeDate(noon(3, 4))}, {"outcome", "done"}, {"version", 7}}));
    EXPECT_FALSE(marks.isBusy());
    EXPECT_FALSE(marks.saveFailed());
    EXPECT_FALSE(marks.selected());
    EXPECT_GT(service.count(marksRoute), asked) << "the month loads again";
}

// Clearing a mark sends no outcome.
TEST_F(ItemMarksSectionTest, ClearingAMarkSendsNoOutcome)
{
    open();
    QTest::mouseClick(cell(noon(3, 3)), Qt::LeftButton);
    settle();
    ASSERT_EQ(rows().size(), 1);
    service.answer(markRoute, 200, QJsonDocument(model->item().toJson().toObject()).toJson(QJsonDocument::Compact));
    QTest::mouseClick(rows().first()->findChild<QPushButton*>("item.marks.clear"), Qt::LeftButton);
    settle();
    ASSERT_EQ(service.count(markRoute), 1);
    const auto sent = std::find_if(service.requests.crbegin(), service.requests.crend(),
                                   [](const ZazorClient::Request& request) { return ScriptedService::key(request) == markRoute; });
    const QJsonObject body = QJsonDocument::fromJson(sent->body.value_or("{}")).object();
    EXPECT_TRUE(body.contains("outcome"));
    EXPECT_TRUE(body.value("outcome").isNull());
}

}  // namespace item_marks_section_test
