#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace app_data_fixture;

namespace scroll_bleed_test {

constexpr int inset = 16;

Space island(const QString& id, const QString& name)
{
    Space space;
    space.id = id;
    space.name = name;
    space.kind = QStringLiteral("home");
    space.owner = {QStringLiteral("user"), QStringLiteral("me")};
    return space;
}

// More islands than a narrow window shows chips for.
QList<Space> islands()
{
    QList<Space> spaces;
    const QStringList names{QStringLiteral("Summer cottage"), QStringLiteral("Grandmother's flat"),
                            QStringLiteral("Workshop"), QStringLiteral("Allotment garden"), QStringLiteral("Studio"),
                            QStringLiteral("Boat")};
    for (int index = 0; index < names.size(); ++index)
        spaces.append(island(QStringLiteral("s%1").arg(index), names[index]));
    return spaces;
}

int leftIn(const QWidget* widget, const QWidget* container)
{
    return widget->mapTo(container, QPoint(0, 0)).x();
}

QScrollArea* areaOf(QWidget* widget)
{
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    return nullptr;
}

// A screen built narrow, the first item of one of its sideways rows, the
// padded column that row stands in and a row beside it that keeps the
// column's inset; the column's inset, where it is not the common one.
struct Bleeding {
    const char* screen;
    const char* first;
    std::function<QWidget*(QWidget&)> container;
    std::function<QWidget*(QWidget&)> steady;
    int inset = scroll_bleed_test::inset;
};

QWidget* named(QWidget& screen, const char* name)
{
    return screen.findChild<QWidget*>(QString::fromLatin1(name));
}

QWidget* labelSaying(QWidget& screen, const QString& text)
{
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

QWidget* viewportOf(QWidget& screen, const char* name)
{
    auto* area = screen.findChild<QScrollArea*>(QString::fromLatin1(name));
    return area ? area->viewport() : nullptr;
}

class ScrollBleedTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<TodayModel> today;

    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer("GET /api/v1/me/presence/around", 200, R"({"people":[]})");
        service.answer("GET /api/v1/me/activity", 200, R"({"items":[]})");
        service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        defaults->setValue("world.pixel.enabled", true);
        data = account(QStringLiteral("me"));
        data->store().saveSpaces(islands());
    }
    void TearDown() override
    {
        today.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    std::unique_ptr<QWidget> build(const QString& screen)
    {
        std::unique_ptr<QWidget> made;
        if (screen == QLatin1String("today")) {
            today = std::make_unique<TodayModel>(*data, Calendar::utc());
            made = std::make_unique<TodayView>(*today);
        } else if (screen == QLatin1String("house")) {
            made = std::make_unique<HouseInsideView>(*data, island(QStringLiteral("s0"), QStringLiteral("Home")),
                                                     QList<Item>{}, true, std::function<void(const Item&)>{});
        } else if (screen == QLatin1String("editor")) {
            made = std::make_unique<IslandEditorSheet>(*data, island(QStringLiteral("s0"), QStringLiteral("Home")),
                                                       std::nullopt, true, std::function<void(const Space&)>{});
        } else {
            auto* model = new CalendarQuickAddModel(QuickAddOpening::forNow(clock.now(), islands(), std::nullopt),
                                                    *data, client(), QStringLiteral("me"), Calendar::utc());
            model->expand();
            made = std::make_unique<CalendarQuickAddSheet>(model);
        }
        made->resize(360, 1200);
        made->show();
        if (screen == QLatin1String("today")) {
            today->appear();
            settle();
            static_cast<TodayView*>(made.get())->refreshNow();
        }
        settle();
        return made;
    }
};

// Each screen's chips start in line with its padded column, the row they
// scroll in reaches the column's edges, and scrolled, they show out to the
// edge instead of being cut at the inset; the column's other rows stay put.
TEST_F(ScrollBleedTest, SidewaysRowsStartAtTheInsetAndScrollOutToTheEdges)
{
    const QList<Bleeding> cases{
        {"today", "today.chip.all", [](QWidget& s) { return named(s, "today.column"); },
         [](QWidget& s) -> QWidget* { return s.findChild<AskBar*>(); }, 20},
        {"house", "houseInside.chip.all", [](QWidget& s) { return named(s, "houseInside.panel"); },
         [](QWidget& s) { return named(s, "houseInside.caption"); }},
        {"editor", "islandEditor.cat.all", [](QWidget& s) { return viewportOf(s, "islandEditor.scroll"); },
         [](QWidget& s) { return named(s, "islandEditor.mode"); }},
        // A row three groups deep in the same sheet: the decor left of the house.
        {"editor", "islandEditor.decor.a.none", [](QWidget& s) { return viewportOf(s, "islandEditor.scroll"); },
         [](QWidget& s) { return labelSaying(s, L10n::string(QStringLiteral("islands.shop.spots.a"))); }},
        {"quickAdd", "quickAdd.space.s0", [](QWidget& s) { return viewportOf(s, "quickAdd.scroll"); },
         [](QWidget& s) { return named(s, "quickAdd.whenSection"); }},
    };
    for (const Bleeding& row : cases) {
        SCOPED_TRACE(std::string(row.screen) + " " + row.first);
        const std::unique_ptr<QWidget> screen = build(QString::fromLatin1(row.screen));
        QWidget* first = named(*screen, row.first);
        QScrollArea* area = areaOf(first);
        QWidget* container = row.container(*screen);
        QWidget* steady = row.steady(*screen);
        ASSERT_TRUE(first && area && container && steady);
        ASSERT_TRUE(first->isVisible());

        // The world's rows are one line without a scroll bar that the wheel still scrolls.
        if (QByteArray(row.screen) == "house" || QByteArray(row.screen) == "editor") {
            EXPECT_NE(qobject_cast<HorizontalStrip*>(area), nullptr);
        }
        EXPECT_EQ(leftIn(area->viewport(), container), 0);
        EXPECT_EQ(area->viewport()->width(), container->width());
        const int inset = row.inset;
        EXPECT_EQ(leftIn(first, container), inset);
        EXPECT_EQ(leftIn(steady, container), inset);

        // The screen's own scrolling brings the row into view.
        if (QScrollArea* page = areaOf(area))
            page->ensureWidgetVisible(area);
        QScrollBar* bar = area->horizontalScrollBar();
        ASSERT_GE(bar->maximum(), inset + 8) << "the row must not fit the narrow screen";
        bar->setValue(inset + 8);
        settle();
        EXPECT_EQ(leftIn(first, container), -8);
        // What is left of the first item shows from the column's very edge.
        EXPECT_EQ(leftIn(first, container) + first->visibleRegion().boundingRect().left(), 0);
    }
}

// A layout that takes the row out and puts it back (as the Today column does
// when its sections move) still lets it reach out; its stretch is kept.
TEST_F(ScrollBleedTest, ARowPutBackIntoItsColumnStillReachesTheEdges)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(inset, 0, inset, 0);
    auto* above = new QLabel(QStringLiteral("Above"));
    layout->addWidget(above);
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    auto* chips = new QHBoxLayout(content);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->addWidget(new QLabel(QStringLiteral("First")));
    area->setWidget(content);
    area->setWidgetResizable(true);
    layout->addWidget(area, 2);
    scrollBleed(area, inset);
    column.resize(300, 200);
    column.show();
    settle();
    EXPECT_EQ(area->geometry().left(), 0);
    EXPECT_EQ(area->width(), 300);

    layout->removeWidget(area);
    layout->insertWidget(0, area, 2);
    settle();
    EXPECT_EQ(layout->indexOf(area), 0);
    EXPECT_EQ(layout->stretch(0), 2);
    EXPECT_EQ(area->geometry().left(), 0);
    EXPECT_EQ(area->width(), 300);
    EXPECT_EQ(above->geometry().left(), inset);
    EXPECT_EQ(content->layout()->contentsMargins().left(), inset);
}

}  // namespace scroll_bleed_test
