/*
 * Exercises the layout widgets with real mouse clicks, event processing and rendered images, and
 * calls the plain size calculations directly. Tests of layout, motion and palette work on shown
 * widgets, since their results appear only once Qt has laid them out or an animation has run.
 * Animations and Appearance hold state for the whole process, so the tests that change them set a
 * fixed value again before they end.
 */
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "DozudOru/root/layout/ReadableWidthFrame.h"

#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "testing/WaitFor.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace native_layout_test {

TEST(NativeLayout, SheetsOpenAtTheirIdealSizeWithinTheBounds)
{
    // Width and height are clamped separately, to 480–900 and 360–900. 620 x 600 passes unchanged,
    // 1000 x 1200 is cut to 900 x 900, and 200 x 100 is raised to 480 x 360.
    EXPECT_EQ(NativeSheetFrame::fitted(620, 600), QSize(620, 600));
    EXPECT_EQ(NativeSheetFrame::fitted(1000, 1200), QSize(900, 900));
    EXPECT_EQ(NativeSheetFrame::fitted(200, 100), QSize(480, 360));

    // A frame made without an ideal size falls back to 620 x 600 and carries the same limits as
    // its own minimum and maximum, so a window around it cannot be dragged past them.
    auto* frame = static_cast<NativeSheetFrame*>(NativeLayout::sheetFrame(new QLabel(QStringLiteral("x"))));
    EXPECT_EQ(frame->sizeHint(), QSize(620, 600));
    EXPECT_EQ(frame->minimumSize(), QSize(480, 360));
    EXPECT_EQ(frame->maximumSize(), QSize(900, 900));
    delete frame;
}

TEST(NativeLayout, ReadableWidthCapsAndCentres)
{
    // The spare width is split evenly: (1200 - 640) / 2 = 280 on each side. A frame narrower than
    // the cap keeps its full width and starts at 0.
    EXPECT_EQ(ReadableWidthFrame::contentRect(QSize(1200, 300), 640), QRect(280, 0, 640, 300));
    EXPECT_EQ(ReadableWidthFrame::contentRect(QSize(500, 300), 640), QRect(0, 0, 500, 300));
}

// Rows added to a form on screen make it longer, rather than squeezing
// every row into the height it had.
TEST(NativeLayout, AFormGrowsWithRowsAddedOnScreen)
{
    AdaptiveForm form;
    form.resize(400, 300);
    auto* first = new QLabel(QStringLiteral("first"));
    form.addRow(first);
    form.show();
    QCoreApplication::processEvents();
    QList<QLabel*> added;
    // Twenty rows need more than the 300 pixels the form was given, so they fit only if the
    // content grows.
    for (int i = 0; i < 20; ++i) {
        added.append(new QLabel(QStringLiteral("row %1").arg(i)));
        form.addRow(added.last());
    }
    // Handling one layout request can post another, so a single pass might measure the rows before
    // the sizes have settled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    for (QLabel* row : added)
        EXPECT_GE(row->height(), row->sizeHint().height()) << row->text().toStdString();
    // Content taller than the viewport shows that the form scrolls instead of compressing its
    // rows.
    EXPECT_GT(form.widget()->height(), form.viewport()->height());
}

TEST(FullRowDisclosure, TheWholeHeaderRowToggles)
{
    auto* content = new QLabel(QStringLiteral("inside"));
    FullRowDisclosure group(QStringLiteral("Details"), content, QStringLiteral("details.header"));
    group.resize(400, 200);
    group.show();
    EXPECT_FALSE(group.isExpanded());
    EXPECT_FALSE(content->isVisible());
    QAbstractButton* header = group.findChild<QAbstractButton*>(QStringLiteral("details.header"));
    ASSERT_NE(header, nullptr);
    EXPECT_GE(header->height(), NativeLayout::rowMinHeight);

    // The click lands 2 pixels from the right edge, far from the title, so it fails if only the
    // text or the chevron reacts.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 2, header->height() / 2));
    EXPECT_TRUE(group.isExpanded());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(FullRowDisclosure::chevron(true), QStringLiteral("chevron.down"));

    FullRowDisclosure anonymous(QStringLiteral("More"), new QLabel);
    EXPECT_TRUE(anonymous.header()->objectName().isEmpty());
}

// With motion a click opens the content from no height, fading in, and
// closes it the same way; once closed the content is out of the view.
TEST(FullRowDisclosure, AClickOpensAndClosesTheContentOnASpring)
{
    Animations::setEnabled(true);
    // The guard also runs when an ASSERT leaves the test early, so motion does not stay on for the
    // tests that follow.
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    auto* content = new QLabel(QStringLiteral("inside\nover\nlines"));
    FullRowDisclosure group(QStringLiteral("Details"), content, QStringLiteral("details.header"));
    group.resize(400, 300);
    group.show();
    // Read before the click, while no animation limits the content, as the height the opening is
    // measured against.
    const int full = content->sizeHint().height();
    // Looked up afresh on each call: a widget deletes its graphics effect when it is removed, so a
    // stored pointer would dangle after the fade.
    const auto fading = [&] { return qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect()); };

    QTest::mouseClick(group.header(), Qt::LeftButton);
    EXPECT_TRUE(group.isExpanded());
    EXPECT_TRUE(content->isVisible());
    EXPECT_LT(content->maximumHeight(), full) << "it starts from no height";
    ASSERT_NE(fading(), nullptr);
    // The effect exists only while the content fades, so its disappearance marks the end of the
    // animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fading(); }, eventWaitMs));
    // The height cap used for the motion must be lifted at the end, or content that later grows
    // would be cut off.
    EXPECT_EQ(content->maximumHeight(), QWIDGETSIZE_MAX);

    QTest::mouseClick(group.header(), Qt::LeftButton);
    // The state flips at the click, while the widget stays visible until the motion ends; code
    // that needs the content gone cannot rely on isExpanded() alone.
    EXPECT_FALSE(group.isExpanded());
    EXPECT_TRUE(content->isVisible()) << "it closes on the spring";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !content->isVisible(); }, eventWaitMs));
    EXPECT_EQ(fading(), nullptr);
    EXPECT_EQ(content->maximumHeight(), QWIDGETSIZE_MAX);

    // Set from outside, it changes at once.
    group.setExpanded(true);
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(fading(), nullptr);
}

// A labelled menu button without its arrow keeps following the window's
// appearance: its text takes the text colour of each appearance in turn.
TEST(NativeLayout, AMenuButtonWithoutItsArrowFollowsTheAppearance)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QToolButton(&window);
    button->setText(QStringLiteral("Island"));
    QMenu menu;
    menu.addAction(QStringLiteral("Home"));
    button->setMenu(&menu);
    button->setPopupMode(QToolButton::InstantPopup);
    NativeLayout::hideMenuArrow(button);
    layout->addWidget(button);
    window.show();
    // Light comes twice so that a colour that changes once and then sticks is caught. The palette
    // is read with no event processing in between, so it must be up to date when setPreference
    // returns.
    for (auto preference : {Appearance::Preference::light, Appearance::Preference::dark, Appearance::Preference::light}) {
        Appearance::instance().setPreference(preference);
        const ColorScheme scheme = preference == Appearance::Preference::dark ? ColorScheme::dark : ColorScheme::light;
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), Theme::text().resolve(scheme)) << int(scheme);
    }
    // The instance is shared by the whole process, so the forced preference must not outlive this
    // test.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// The button is drawn as one without a menu: no arrow in a corner.
TEST(NativeLayout, AMenuButtonWithoutItsArrowDrawsNoArrow)
{
    // Both pictures go through hideMenuArrow and have an empty icon, so the menu is the only
    // difference and a single arrow pixel breaks the comparison. The menu is declared after the
    // button and is therefore destroyed first.
    const auto picture = [](bool withMenu) {
        QToolButton button;
        button.setIcon(QIcon());
        button.resize(40, 40);
        QMenu menu;
        if (withMenu) {
            menu.addAction(QStringLiteral("Home"));
            button.setMenu(&menu);
            button.setPopupMode(QToolButton::InstantPopup);
        }
        NativeLayout::hideMenuArrow(&button);
        return button.grab().toImage();
    };
    EXPECT_EQ(picture(true), picture(false));
}

}  // namespace native_layout_test
