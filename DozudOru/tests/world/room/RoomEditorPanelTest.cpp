/*
 * Checks the furnishing panel from outside: clicks go in through its buttons, and what it tells
 * its host comes out as lines in the Reports log. A tap does not move the panel's own marks; the
 * tests hand it a pick with setPicked or a room with setRoom and then read buttons, caption and
 * marks. A separate test places the panel on a host widget and measures the shadow in grabbed
 * pixels.
 */
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/RoomPieceTile.h"
#include "DozudOru/world/room/RoomSymbolButton.h"
#include "DozudOru/world/room/RoomToneSwatch.h"
#include "design-system/Theme.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace room_editor_panel_test {

// Every report of the panel, in the order it came.
struct Reports {
    QStringList log;

    // The callbacks keep a pointer to this object, so it has to outlive the panel that gets them.
    // In the fixture reports is declared before panel and so is destroyed after it.
    RoomEditorPanel::Actions actions()
    {
        return {[this](RoomKit::PieceKind kind) { log << "add " + toRaw(kind); },
                [this](int step) { log << QStringLiteral("turn %1").arg(step); },
                [this] { log << "remove"; },
                [this](RoomKit::FloorTone tone) { log << "floor " + toRaw(tone); },
                [this](RoomKit::WallTone tone) { log << "walls " + toRaw(tone); },
                [this] { log << "done"; }};
    }
};

class RoomEditorPanelTest : public ::testing::Test {
protected:
    Reports reports;
    std::unique_ptr<RoomEditorPanel> panel;

    void SetUp() override
    {
        panel = std::make_unique<RoomEditorPanel>(RoomKit::defaultRoom(WorldMap::PlotKind::home),
                                                  WorldPainter::palette(QColor(200, 80, 40), QColor(20, 20, 60)),
                                                  std::nullopt, reports.actions());
        panel->resize(640, 220);
        panel->show();
    }
    QAbstractButton* button(const QString& name) { return panel->findChild<QAbstractButton*>(name); }
    // A missing button ends this helper but not the calling test, which goes on to its next line.
    void click(const QString& name)
    {
        QAbstractButton* found = button(name);
        ASSERT_TRUE(found) << name.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QString caption() { return panel->findChild<QLabel*>("roomEditor.caption")->text(); }
};

TEST_F(RoomEditorPanelTest, PieceButtonsWorkOnlyWhileAPieceIsPicked)
{
    const QStringList pieceButtons{"roomEditor.turnLeft", "roomEditor.turnRight", "roomEditor.remove"};
    for (const QString& name : pieceButtons) {
        auto* symbol = static_cast<RoomSymbolButton*>(button(name));
        EXPECT_FALSE(symbol->isEnabled()) << name.toStdString();
        EXPECT_EQ(symbol->glyphColor(), Theme::textMuted().withOpacity(0.5).current());
        click(name);
    }
    click("roomEditor.done");
    // The three clicks on disabled buttons left no line, and Done needs no pick.
    EXPECT_EQ(reports.log, QStringList{"done"});
    EXPECT_EQ(caption(), "Tap a piece in the catalogue — it lands on a free spot. Drag furniture around the room.");

    panel->setPicked(QStringLiteral("sofa-1"));
    for (const QString& name : pieceButtons) {
        EXPECT_TRUE(button(name)->isEnabled());
        EXPECT_EQ(static_cast<RoomSymbolButton*>(button(name))->glyphColor(), Theme::text().current());
        click(name);
    }
    click("roomEditor.done");
    // The log runs on from before the pick; left is -1 and right is 1, in the order of
    // pieceButtons.
    EXPECT_EQ(reports.log, (QStringList{"done", "turn -1", "turn 1", "remove", "done"}));
    EXPECT_EQ(caption(), "Piece selected: drag it across the grid, turn it with the arrows or remove it.");
    EXPECT_EQ(button("roomEditor.turnLeft")->accessibleName(), "Turn left");
    EXPECT_EQ(button("roomEditor.remove")->accessibleName(), "Delete");
    EXPECT_EQ(button("roomEditor.done")->accessibleName(), "Done");
}

TEST_F(RoomEditorPanelTest, TilesAndSwatchesReportWhatWasTappedEvenWhenCurrent)
{
    const QList<RoomPieceTile*> tiles = panel->findChildren<RoomPieceTile*>();
    ASSERT_EQ(tiles.size(), 18);
    // The tiles follow the order of the wire word table, where the argument serves to name the
    // type whose words are wanted. Index 16 is therefore gardenBed, the piece tapped below.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles.at(i)->kind(), RoomKit::wireWords(RoomKit::PieceKind{}).at(size_t(i)).first);
    EXPECT_EQ(tiles.at(16)->accessibleName(), "Garden bed");
    click("roomEditor.piece.gardenBed");
    click("roomEditor.piece.gardenBed");

    // The buttons of both pages exist already, so a page is told by visibility and not by whether
    // its button is found.
    EXPECT_TRUE(button("roomEditor.piece.rug")->isVisible());
    EXPECT_FALSE(button("roomEditor.floor.wood")->isVisible());
    QTest::mouseClick(panel->findChild<QPushButton*>("roomEditor.pages.finish"), Qt::LeftButton);
    EXPECT_EQ(panel->tab(), RoomEditorPanel::Tab::finish);
    EXPECT_FALSE(button("roomEditor.piece.rug")->isVisible());

    const auto current = [this](const QString& name) {
        return static_cast<RoomToneSwatch*>(button(name))->isCurrent();
    };
    EXPECT_TRUE(current("roomEditor.floor.wood"));
    EXPECT_TRUE(current("roomEditor.wall.plain"));
    EXPECT_EQ(button("roomEditor.wall.plain")->accessibleName(), "Light");
    // The floor is wood already, and the tap is reported all the same.
    click("roomEditor.floor.wood");
    click("roomEditor.wall.rose");
    EXPECT_EQ(reports.log, (QStringList{"add gardenBed", "add gardenBed", "floor wood", "walls rose"}));
    // The marks follow the room the host hands over, nothing else.
    EXPECT_TRUE(current("roomEditor.wall.plain"));
    panel->setRoom({{RoomKit::FloorTone::grass, RoomKit::WallTone::plain}, {}});
    EXPECT_FALSE(current("roomEditor.floor.wood"));
    EXPECT_TRUE(current("roomEditor.floor.grass"));
    EXPECT_TRUE(current("roomEditor.wall.plain"));
    const QList<RoomToneSwatch*> swatches = panel->findChildren<RoomToneSwatch*>();
    // Two marks in all, one floor and one wall, so no swatch keeps an old mark when the room
    // changes.
    EXPECT_EQ(std::count_if(swatches.begin(), swatches.end(), [](RoomToneSwatch* s) { return s->isCurrent(); }), 2);
}

TEST_F(RoomEditorPanelTest, APanelShownAnewOpensOnTheCatalogue)
{
    // Starts from the other page, so that showing the panel again has something to reset.
    panel->setTab(RoomEditorPanel::Tab::finish);
    panel->hide();
    panel->show();
    EXPECT_EQ(panel->tab(), RoomEditorPanel::Tab::pieces);
    EXPECT_TRUE(button("roomEditor.piece.box")->isVisible());
}

// In a host the card's shadow reaches past the panel, above the card as well
// as below it, and the room under that shadow still takes the pointer.
TEST(RoomEditorPanelShadow, FallsOnTheHostAboveTheCardWithoutTakingThePointer)
{
    QWidget host;
    host.resize(640, 420);
    auto* room = new QWidget(&host);
    room->setObjectName(QStringLiteral("room"));
    room->setAutoFillBackground(true);
    QPalette white = room->palette();
    white.setColor(QPalette::Window, Qt::white);
    room->setPalette(white);
    // The room fills the host and was created first, so the panel lies above it. Being plain
    // white, it makes any darkening by the shadow measurable.
    room->setGeometry(host.rect());
    Reports reports;
    auto* panel = new RoomEditorPanel(RoomKit::defaultRoom(WorldMap::PlotKind::home),
                                      WorldPainter::palette(QColor(200, 80, 40), QColor(20, 20, 60)), std::nullopt,
                                      reports.actions(), &host);
    panel->setGeometry(0, 200, 640, 220);
    host.show();
    QCoreApplication::processEvents();

    const QImage shot = host.grab().toImage();
    // Darkness in the middle column: 0 is white, larger is darker. The card begins at 200, so 196
    // and 184 lie 4 and 16 pixels above it, and the shadow has to be weaker at the farther one.
    const auto shade = [&](int y) { return 255 - qGray(shot.pixel(320, y)); };
    EXPECT_GT(shade(196), 0);       // 4 above the card: the blur's tail
    EXPECT_GT(shade(196), shade(184));
    EXPECT_EQ(shade(150), 0);       // far above: the plain room
    EXPECT_EQ(host.childAt(320, 196), room);
    // A height of 60 inside the panel is 260 in the host; the deepest child there answers, or the
    // panel itself where it has none.
    EXPECT_EQ(host.childAt(320, 260), panel->childAt(320, 60) ? panel->childAt(320, 60) : panel);

    // It goes with the panel.
    panel->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(255 - qGray(host.grab().toImage().pixel(320, 196)), 0);
    // The shadow reaches outside the panel, so the test looks for it under the host, where it must
    // not stay behind.
    delete panel;
    EXPECT_EQ(host.findChild<QWidget*>(QStringLiteral("roomEditor.shadow")), nullptr);
}

}  // namespace room_editor_panel_test
