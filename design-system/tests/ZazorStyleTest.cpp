#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/ActionMenu.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QToolButton>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace zazor_style_test {

class ZazorStyleTest : public ::testing::Test {
protected:
    void TearDown() override { Appearance::instance().setPreference(Appearance::Preference::system); }
};

// The test programs run under the application's style.
TEST_F(ZazorStyleTest, IsTheApplicationStyle)
{
    EXPECT_NE(qobject_cast<ZazorStyle*>(QApplication::style()), nullptr);
}

// A push button is filled by its role, in the colours of each appearance,
// and a button without a role takes one from what it is.
TEST_F(ZazorStyleTest, PushButtonsAreFilledByTheirRole)
{
    struct Case {
        std::optional<ZazorButtonRole> role;
        bool isDefault;
        const DynamicColor& fill;
    };
    const Case cases[] = {
        {ZazorButtonRole::primary, false, Theme::primary()},
        {ZazorButtonRole::secondary, false, Theme::surface2()},
        {ZazorButtonRole::destructive, false, Theme::danger()},
        {ZazorButtonRole::success, false, Theme::success()},
        {std::nullopt, false, Theme::surface2()},
        {std::nullopt, true, Theme::primary()},
    };
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        for (const Case& c : cases) {
            QPushButton button(QStringLiteral("Save"));
            if (c.role)
                ZazorButtonRoles::set(&button, *c.role);
            button.setDefault(c.isDefault);
            button.resize(120, 36);
            const QImage image = button.grab().toImage();
            EXPECT_EQ(image.pixelColor(6, 18).rgb(), c.fill.resolve(scheme).rgb())
                << int(scheme) << " role " << (c.role ? int(*c.role) : -1);
        }
    }
}

// A chip of a row of choices is a capsule in the accent colour while chosen
// and in the soft fill otherwise.
TEST_F(ZazorStyleTest, AChipIsFilledWithTheAccentWhileChosen)
{
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        for (const bool checked : {false, true}) {
            QPushButton chip(QStringLiteral("Files"));
            chip.setCheckable(true);
            chip.setChecked(checked);
            ZazorButtonRoles::set(&chip, ZazorButtonRole::chip);
            chip.resize(120, 36);
            const QImage image = chip.grab().toImage();
            const DynamicColor& fill = checked ? Theme::accent() : Theme::surface2();
            EXPECT_EQ(image.pixelColor(60, 4).rgb(), fill.resolve(scheme).rgb()) << int(scheme) << checked;
            EXPECT_NE(image.pixelColor(2, 2).rgb(), fill.resolve(scheme).rgb()) << "a capsule's corner";
        }
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// A checkable secondary button is a chip, a capsule; one whose label starts
// at its leading edge is a row to pick, with a row's corners, so that its
// lines keep clear of the curve.
TEST_F(ZazorStyleTest, ACheckableRowKeepsARowsCornersWhereAChipIsACapsule)
{
    Appearance::instance().setPreference(Appearance::Preference::light);
    const QRgb fill = Theme::surface2().resolve(ColorScheme::light).rgb();
    for (const bool row : {false, true}) {
        QPushButton button(QStringLiteral("model-1\n1.2 GB"));
        ZazorButtonRoles::set(&button, ZazorButtonRole::secondary);
        button.setCheckable(true);
        if (row)
            ZazorStyle::setLeadingAligned(&button);
        button.resize(320, 56);
        const QImage image = button.grab().toImage();
        // Near the left edge, a third of the way down: inside a row,
        // outside a capsule's curve.
        EXPECT_EQ(image.pixelColor(3, 14).rgb() == fill, row) << row;
        EXPECT_EQ(image.pixelColor(40, 28).rgb(), fill) << row;
    }
}

// A flat button reads as text: no fill of its own until hovered.
TEST_F(ZazorStyleTest, AFlatButtonIsPlainAndDrawsNoFill)
{
    QWidget window;
    window.resize(200, 60);
    auto* button = new QPushButton(QStringLiteral("More"), &window);
    button->setFlat(true);
    button->setGeometry(10, 10, 120, 36);
    window.show();
    EXPECT_EQ(ZazorButtonRoles::of(button), ZazorButtonRole::plain);
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(16, 28), image.pixelColor(2, 2));
}

// A borderless button reads as text or, as a link, in the tint of
// borderless buttons (the primary colour), or, as a borderless destructive
// action, in the danger colour, in either appearance; none has a fill of
// its own.
TEST_F(ZazorStyleTest, ABorderlessButtonsLabelFollowsItsRole)
{
    struct Case {
        ZazorButtonRole role;
        const DynamicColor& label;
    };
    const Case cases[] = {{ZazorButtonRole::plain, Theme::text()},
                          {ZazorButtonRole::link, Theme::primary()},
                          {ZazorButtonRole::plainDestructive, Theme::danger()}};
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        for (const Case& c : cases) {
            QWidget window;
            window.resize(200, 60);
            auto* button = new QPushButton(QStringLiteral("Remove again"), &window);
            button->setFlat(true);
            ZazorButtonRoles::set(button, c.role);
            button->setGeometry(10, 10, 160, 36);
            window.show();
            QStyleOptionButton option;
            option.initFrom(button);
            option.features |= QStyleOptionButton::Flat;
            EXPECT_EQ(ZazorStyle::labelColor(option, button).rgb(), c.label.resolve(scheme).rgb())
                << int(scheme) << " role " << int(c.role);
            const QImage image = window.grab().toImage();
            EXPECT_EQ(image.pixelColor(13, 13), image.pixelColor(2, 2)) << int(scheme) << " role " << int(c.role);
        }
    }
}

// A button given a label colour of its own draws its label in it, filled
// or not, in either appearance; the fill stays its role's.
TEST_F(ZazorStyleTest, AButtonsOwnLabelColourHoldsWhateverItsRole)
{
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::light, ColorScheme::light},
                                      std::pair{Appearance::Preference::dark, ColorScheme::dark}}) {
        Appearance::instance().setPreference(preference);
        for (const ZazorButtonRole role : {ZazorButtonRole::secondary, ZazorButtonRole::primary, ZazorButtonRole::plain}) {
            QPushButton button(QStringLiteral("Not now"));
            ZazorButtonRoles::set(&button, role);
            ZazorStyle::setLabelColor(&button, Theme::textMuted());
            QStyleOptionButton option;
            option.initFrom(&button);
            EXPECT_EQ(ZazorStyle::labelColor(option, &button).rgb(), Theme::textMuted().resolve(scheme).rgb())
                << int(scheme) << " role " << int(role);
            EXPECT_EQ(ZazorButtonRoles::of(&button), role);
        }
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// No arrow buttons: the slider runs along the whole bar, its length the
// visible share of the range.
TEST_F(ZazorStyleTest, ScrollBarsHaveNoArrows)
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 300);
    bar.setPageStep(100);
    bar.resize(10, 400);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 300;
    option.pageStep = 100;
    option.sliderPosition = 300;
    QStyle* style = QApplication::style();
    EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).isEmpty());
    EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar).isEmpty());
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(slider.height(), 100);
    EXPECT_EQ(slider.bottom(), 399);
    EXPECT_LE(style->pixelMetric(QStyle::PM_ScrollBarExtent), 10);
}

// A menu button makes room for its arrow beside the label; one whose
// arrow is hidden is drawn and sized as a button without a menu.
TEST_F(ZazorStyleTest, AMenuButtonsArrowIsAttachedOrNone)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Home"));
    auto button = [&menu](bool withMenu, std::optional<ZazorStyle::MenuArrow> arrow) {
        auto made = std::make_unique<QToolButton>();
        made->setText(QStringLiteral("Island"));
        made->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (withMenu) {
            made->setMenu(&menu);
            made->setPopupMode(QToolButton::InstantPopup);
        }
        if (arrow)
            ZazorStyle::setMenuArrow(made.get(), *arrow);
        return made;
    };
    EXPECT_GT(button(true, std::nullopt)->sizeHint().width(), button(false, std::nullopt)->sizeHint().width());
    const auto hidden = button(true, ZazorStyle::MenuArrow::none);
    const auto plain = button(false, std::nullopt);
    EXPECT_EQ(hidden->sizeHint(), plain->sizeHint());
    hidden->resize(80, 30);
    plain->resize(80, 30);
    EXPECT_EQ(hidden->grab().toImage(), plain->grab().toImage());
}

// A destructive menu entry reads in the danger colour and a warning one in
// the warning colour; a plain one in neither, and a disabled one loses its
// colour with its action.
TEST_F(ZazorStyleTest, MenuEntriesReadInTheColourOfTheirRole)
{
    Appearance::instance().setPreference(Appearance::Preference::light);
    const QList<MenuAction> entries{
        MenuAction(QStringLiteral("rename"), QStringLiteral("Rename it")),
        MenuAction(QStringLiteral("delete"), QStringLiteral("Delete it")).withDestructive(),
        MenuAction(QStringLiteral("block"), QStringLiteral("Block them")).withWarning(),
        MenuAction(QStringLiteral("gone"), QStringLiteral("Delete all")).withDestructive().withEnabled(false),
    };
    std::unique_ptr<QMenu> menu(ActionMenu::build(entries, nullptr));
    menu->adjustSize();
    const QImage image = menu->grab().toImage();
    const auto inked = [&](const QString& name, const DynamicColor& ink) {
        const QRect rect = menu->actionGeometry(ActionMenu::find(menu.get(), name));
        const QColor want = ink.resolve(ColorScheme::light);
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor got = image.pixelColor(x, y);
                count += std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                                 + std::abs(got.blue() - want.blue())
                             < 30;
            }
        return count;
    };
    EXPECT_GT(inked(QStringLiteral("delete"), Theme::danger()), 5);
    EXPECT_GT(inked(QStringLiteral("block"), Theme::warning()), 5);
    for (const char* plain : {"rename", "gone"}) {
        EXPECT_EQ(inked(QString::fromLatin1(plain), Theme::danger()), 0) << plain;
        EXPECT_EQ(inked(QString::fromLatin1(plain), Theme::warning()), 0) << plain;
    }
    EXPECT_EQ(inked(QStringLiteral("delete"), Theme::warning()), 0);
}

TEST_F(ZazorStyleTest, ASwitchIsWiderThanACheckBox)
{
    QCheckBox box(QStringLiteral("Sound"));
    QCheckBox toggle(QStringLiteral("Sound"));
    ZazorStyle::setSwitch(&toggle);
    EXPECT_GT(toggle.sizeHint().width(), box.sizeHint().width());
}

TEST_F(ZazorStyleTest, ASmallButtonIsLowerWithASmallerLabel)
{
    QPushButton regular(QStringLiteral("Open card: Aigerim"));
    QPushButton small(QStringLiteral("Open card: Aigerim"));
    ZazorStyle::setSmall(&small);
    EXPECT_LT(small.sizeHint().height(), regular.sizeHint().height());
    EXPECT_LT(QFontMetrics(small.font()).height(), QFontMetrics(regular.font()).height());
    EXPECT_GE(small.sizeHint().height(), 24);
}

// One segment is chosen at a time: a click chooses its own and clears the
// others; the owner may choose one or none.
TEST_F(ZazorStyleTest, ASegmentedControlChoosesOneSegment)
{
    ZazorSegmentedControl control;
    QPushButton* list = control.addSegment(QStringLiteral("mode.list"), QStringLiteral("List"));
    QPushButton* world = control.addSegment(QStringLiteral("mode.world"), QStringLiteral("World"));
    control.resize(240, 36);
    control.show();
    QSignalSpy chosen(&control, &ZazorSegmentedControl::chosen);
    EXPECT_EQ(control.current(), -1);

    QTest::mouseClick(world, Qt::LeftButton);
    EXPECT_EQ(control.current(), 1);
    QTest::mouseClick(world, Qt::LeftButton);
    EXPECT_TRUE(world->isChecked());
    QTest::mouseClick(list, Qt::LeftButton);
    EXPECT_TRUE(list->isChecked());
    EXPECT_FALSE(world->isChecked());
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen.at(2).at(0).toInt(), 0);

    control.setCurrent(-1);
    EXPECT_FALSE(list->isChecked());
    EXPECT_EQ(control.current(), -1);
    EXPECT_EQ(chosen.size(), 3);
}

} // namespace zazor_style_test
