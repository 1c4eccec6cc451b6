/*
 * Drives the island preview through its real buttons and checks what it shows, outside, inside or
 * large in a sheet. Clicks go to the mode segments and the expand button, which are found by
 * object name, and the results are read from the preview's own accessors. What a house view draws
 * is judged by its scene key, compared with a key worked out here from the same space. Animations
 * stay off for the whole fixture, which makes the frame counts exact.
 */
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/InteriorScenes.h"
#include "DozudOru/world/interior/IslandAppearancePreview.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace island_appearance_preview_test {

// The id never changes, so a difference between two keys can come from the house alone.
Space home(const QString& house)
{
    Space space;
    space.id = QStringLiteral("s1");
    space.kind = QStringLiteral("home");
    IslandLook look;
    look.house = house;
    space.island = look;
    return space;
}

// The key the preview's house should be drawn under, at this hour.
QString keyOf(const Space& space)
{
    const int hour = QDateTime::currentDateTime().time().hour();
    return InteriorScenes::previewKey(InteriorScenes::preview(*WorldAtlas::bundled(), space, hour));
}

// The preview is a member, so a new one starts on the outside for each test. The animation switch
// is global to the process, which is why its old value is kept and put back.
class IslandPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(WorldAtlas::bundled(), nullptr);
        animated = Animations::enabled();
        // Must come before show(), so that the inside later draws a single still frame instead of
        // starting its timer.
        Animations::setEnabled(false);
        preview.resize(420, 260);
        preview.show();
    }
    void TearDown() override { Animations::setEnabled(animated); }

    // Gives null when no button has that name, so the first test asserts the segments before it
    // clicks them.
    QPushButton* segment(const char* name) const
    {
        return preview.findChild<QPushButton*>(QStringLiteral("islandEditor.previewMode.") + QLatin1String(name));
    }
    QWidget* box() const { return preview.findChild<QWidget*>(QStringLiteral("islandEditor.preview")); }
    // Goes through a mouse event, so it opens the sheet only if the button is really wired up and
    // enabled.
    void expand() const { QTest::mouseClick(preview.expandButton(), Qt::LeftButton); }

    bool animated = false;
    IslandAppearancePreview preview{home(QStringLiteral("cottage")), nullptr};
};

// The switch turns the box between the island from outside and the house
// from inside, which alone has the round button in its top trailing corner.
TEST_F(IslandPreview, TheSwitchShowsTheOutsideOrTheInsideWithItsExpandButton)
{
    // The lines below dereference these pointers, so a missing child has to end the test here.
    ASSERT_TRUE(segment("island") && segment("inside") && box());
    EXPECT_TRUE(preview.outside()->isVisible());
    EXPECT_FALSE(preview.inside()->isVisible());
    EXPECT_FALSE(preview.expandButton()->isVisible());
    EXPECT_EQ(preview.inside()->frames(), 0) << "the hidden inside draws nothing";

    QTest::mouseClick(segment("inside"), Qt::LeftButton);
    EXPECT_TRUE(preview.showsInside());
    EXPECT_TRUE(preview.inside()->isVisible());
    EXPECT_FALSE(preview.outside()->isVisible());
    // The first frame comes with the switch itself; the count was 0 while the inside was hidden.
    EXPECT_EQ(preview.inside()->frames(), 1);
    EXPECT_EQ(preview.inside()->key(), keyOf(preview.space()));
    QToolButton* button = preview.expandButton();
    ASSERT_TRUE(button->isVisible());
    // QRect::right() is left + width - 1 for both rectangles, so the convention cancels out and
    // the gap is 4 pixels: a box whose right is 409 wants the button's at 405.
    EXPECT_EQ(button->geometry().right(), box()->geometry().right() - 4);
    EXPECT_EQ(button->y(), box()->y() + 4);
    EXPECT_EQ(button->size(), QSize(44, 44));
    EXPECT_EQ(button->accessibleName(), L10n::Islands::Inside::enter());

    // A new look keeps the inside shown and draws its house.
    const Space barn = home(QStringLiteral("barn"));
    preview.setSpace(barn);
    EXPECT_TRUE(preview.showsInside());
    EXPECT_EQ(preview.inside()->key(), keyOf(barn));
    // Guards the check before it: if both houses had the same key, a preview that ignored the new
    // look would pass as well.
    EXPECT_NE(keyOf(barn), keyOf(home(QStringLiteral("cottage"))));

    QTest::mouseClick(segment("island"), Qt::LeftButton);
    EXPECT_FALSE(preview.showsInside());
    EXPECT_TRUE(preview.outside()->isVisible());
    EXPECT_FALSE(preview.expandButton()->isVisible());
    EXPECT_FALSE(preview.sheet()->isPresented());
}

// The button opens the house large in a sheet titled "Inside the house",
// at most 600 wide, that Done or Escape closes; the switch stays inside.
TEST_F(IslandPreview, TheExpandButtonOpensTheHouseLargeUntilDoneOrEscape)
{
    QTest::mouseClick(segment("inside"), Qt::LeftButton);
    expand();
    ASSERT_TRUE(preview.expanded());
    ASSERT_TRUE(preview.sheet()->isPresented());
    QDialog* sheet = preview.sheet()->dialog();
    InteriorFrameView* large = preview.expandedInside();
    ASSERT_TRUE(large);
    EXPECT_TRUE(sheet->isAncestorOf(large));
    EXPECT_EQ(large->key(), preview.inside()->key());
    EXPECT_GT(large->frames(), 0);
    QStringList texts;
    // The title is looked for among all the labels, so the test does not depend on where in the
    // sheet it stands.
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(L10n::Islands::Inside::title())) << texts.join('|').toStdString();

    // The house fills its frame's width, 600 at most, centred; the frame
    // has rounded corners.
    sheet->resize(1100, 700);
    // The layout reacts to a resize through posted events; without this the widths below could
    // still be the old ones.
    QCoreApplication::processEvents();
    auto* frame = sheet->findChild<QWidget*>(QStringLiteral("islandEditor.expandedFrame"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 600);
    EXPECT_EQ(large->width(), 600);
    const QWidget* content = frame->parentWidget();
    // Compared in the content's own coordinates: in content 1100 wide, a frame of 600 leaves 250
    // on either side.
    EXPECT_EQ(frame->geometry().center().x(), content->rect().center().x());
    // The rounded corner is cut by the widget's mask, so the corner point lies outside it while
    // the centre lies inside.
    EXPECT_FALSE(frame->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(frame->mask().contains(frame->rect().center()));
    sheet->resize(500, 600);
    QCoreApplication::processEvents();
    // Below the 600 limit the width follows the content: content 500 wide gives a frame of 468.
    EXPECT_EQ(frame->width(), content->width() - 32) << "narrower, it keeps 16 on either side";

    // The open sheet follows the look too.
    const Space barn = home(QStringLiteral("barn"));
    // The same large view must take the new key while the sheet stays open; it is not looked up
    // again.
    preview.setSpace(barn);
    EXPECT_EQ(large->key(), keyOf(barn));

    auto* done = sheet->findChild<QPushButton*>(QStringLiteral("islandEditor.expanded.done"));
    ASSERT_TRUE(done);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(preview.expanded());
    EXPECT_FALSE(preview.sheet()->isPresented());
    EXPECT_TRUE(preview.showsInside());
    EXPECT_TRUE(segment("inside")->isChecked());

    // Escape closes it as the user's own dismissal, and it opens again.
    expand();
    ASSERT_TRUE(preview.sheet()->isPresented());
    // The dialog is asked for anew, as the earlier pointer belongs to the presentation that Done
    // has closed.
    QTest::keyClick(preview.sheet()->dialog(), Qt::Key_Escape);
    EXPECT_FALSE(preview.expanded());
    EXPECT_FALSE(preview.sheet()->isPresented());
    // Opening once more shows that the dismissal by key also reset the preview's expanded state; a
    // flag left behind would make this click do nothing.
    expand();
    EXPECT_TRUE(preview.sheet()->isPresented());
    preview.setExpanded(false);
}

}  // namespace island_appearance_preview_test
