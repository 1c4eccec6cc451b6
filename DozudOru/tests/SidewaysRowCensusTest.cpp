// Every row of the screens that scrolls sideways moves under a mouse's
// wheel, which turns only up and down: a census of the sources, so that a
// plain scroll area with its vertical bar off, which passes the wheel to
// that bar and stays put, cannot come back unnoticed.

#include "DozudOru/tests/ScreenSources.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace sideways_row_census_test {

using screen_sources::Allowed;

// Scroll areas with their vertical bar off that are no sideways row, each
// with the name its file holds it by ("this" for the area itself).
const std::initializer_list<Allowed> notSideways = {
    // A month grid as large as its weeks: it does not scroll at all.
    {"root/layout/GraphicalDatePicker.cpp", "grid_"},
    // The drawer's content scrolls up and down under its own drag and wheel.
    {"islands/PullSheet.cpp", "scroll_"},
    // Lists as tall as their rows, scrolled by the page they stand in.
    {"today/TodayItemsSection.cpp", "list_"},
    {"spaces/SpaceItemsView.cpp", "list_"},
    {"spaces/SpacesView.cpp", "list_"},
    // A text field that wraps its lines and grows with them.
    {"talk/composer/TalkMessageInput.cpp", "this"},
    // The week grid: the wheel scrolls its hours up and down; the days move
    // sideways by their bar and by turning the page.
    {"calendar/grids/CalendarWeekGrid.cpp", "days_scroll_"},
    {"calendar/grids/CalendarWeekGrid.cpp", "hours_"},
};

struct Off {
    QString name;
    int line = 0;
};

// The scroll areas `text` turns the vertical bar off for: "name->set…" or
// "name.set…", and a bare call on the area itself, named "this".
QList<Off> verticalOffIn(const QString& text)
{
    static const QRegularExpression call(
        QStringLiteral(R"((?:(\w+)(?:->|\.)|(?<![\w>.]))setVerticalScrollBarPolicy\(\s*Qt::ScrollBarAlwaysOff\s*\))"));
    QList<Off> found;
    for (auto match = call.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        const QString name = one.captured(1);
        found.append({name.isEmpty() ? QStringLiteral("this") : name,
                      screen_sources::lineOf(text, one.capturedStart())});
    }
    return found;
}

// Whether `text` gives the area named `name` the sideways wheel: the shared
// handler installed on it, or a wheel handler of the class itself.
bool takesTheWheel(const QString& text, const QString& name)
{
    if (text.contains(QStringLiteral("SidewaysWheel::install(%1)").arg(name)))
        return true;
    return name == QLatin1String("this") && text.contains(QLatin1String("::wheelEvent("));
}

// Each scroll area of the screens' sources with its vertical bar off that
// neither takes the wheel nor is allowed, as "file:line name".
QStringList stuckRows(const QString& root)
{
    QStringList found;
    screen_sources::forEachSource(root, [&found](const QString& file, const QString& text) {
        if (file == QLatin1String("world/room/HorizontalStrip.cpp"))
            return;
        for (const Off& area : verticalOffIn(text)) {
            if (!takesTheWheel(text, area.name) && !screen_sources::allowed(notSideways, file, area.name))
                found.append(QStringLiteral("%1:%2 %3").arg(file).arg(area.line).arg(area.name));
        }
    });
    found.sort();
    return found;
}

}  // namespace sideways_row_census_test

using namespace sideways_row_census_test;

TEST(SidewaysRowCensus, TheCensusReadsEachWayOfTurningTheVerticalBarOff)
{
    struct Case {
        const char* source;
        const char* name;
        bool takes;
    };
    const Case cases[] = {
        {"auto* row = new QScrollArea;\nrow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);", "row", false},
        {"strip_.setVerticalScrollBarPolicy( Qt::ScrollBarAlwaysOff );", "strip_", false},
        {"setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);\nvoid Row::wheelEvent(QWheelEvent* e) {}", "this", true},
        // A comment's last word is not the area's name.
        {"// Grows to its lines.\n    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);", "this", false},
        {"area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);\nSidewaysWheel::install(area);", "area", true},
        // Another area's handler does not count for this one.
        {"a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);\nSidewaysWheel::install(b);", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const QString text = QString::fromLatin1(c.source);
        const QList<Off> found = verticalOffIn(text);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().name, QLatin1String(c.name));
        EXPECT_EQ(takesTheWheel(text, found.first().name), c.takes);
    }
    // A bar turned on, or the sideways one turned off, is no sideways row.
    EXPECT_TRUE(verticalOffIn(QStringLiteral("a->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);\n"
                                             "a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);"))
                    .isEmpty());
}

TEST(SidewaysRowCensus, EveryRowOfTheScreensThatScrollsSidewaysTakesTheWheel)
{
    const QString sources = qEnvironmentVariable("ZAZOR_SOURCE_DIR");
    ASSERT_FALSE(sources.isEmpty()) << "ZAZOR_SOURCE_DIR names the sources' root (CTest sets it)";
    const QStringList stuck = stuckRows(sources + QStringLiteral("/DozudOru"));
    EXPECT_TRUE(stuck.isEmpty()) << "sideways rows that a mouse's wheel does not move (build them on "
                                    "HorizontalStrip or install SidewaysWheel):\n"
                                 << stuck.join(u'\n').toStdString();
}
