/*
 * Checks the button's colours, opacity, size and drawn picture. The style is tested by itself
 * where it can be, through its colours and its opacity rule; the widget tests then press, disable
 * and grab real buttons to see that they show what the style says. Animations and the appearance
 * are settings of the whole process, so each test that changes one puts it back: AnimationSwitch
 * does so for the animations when it leaves its scope.
 */
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/Animations.h"
#include "testing/WaitFor.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = ZazorButtonStyle::Kind;

// One row of the table below: a kind in one appearance with the two colours expected. The colours
// stay plain strings, and the test turns them into QColor.
struct KindCase {
    Kind kind;
    ColorScheme scheme;
    const char* fill;
    const char* label;
};

class ButtonColours : public ::testing::TestWithParam<KindCase> {};

TEST_P(ButtonColours, FillAndLabelComeFromTheTheme)
{
    const KindCase c = GetParam();
    const ZazorButtonStyle style(c.kind);
    EXPECT_EQ(style.fill().resolve(c.scheme), QColor(c.fill));
    EXPECT_EQ(style.label().resolve(c.scheme), QColor(c.label));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonColours,
    ::testing::Values(KindCase{Kind::primary, ColorScheme::light, "#B04E2A", "#FFFFFF"},
                      KindCase{Kind::primary, ColorScheme::dark, "#F29A70", "#1A120D"},
                      KindCase{Kind::secondary, ColorScheme::light, "#F4EDE4", "#2B211B"},
                      KindCase{Kind::secondary, ColorScheme::dark, "#2A231E", "#F6EFE7"},
                      // dark inverts the text colours: light fill in the dark appearance
                      KindCase{Kind::dark, ColorScheme::light, "#2B211B", "#FBF7F1"},
                      KindCase{Kind::dark, ColorScheme::dark, "#F6EFE7", "#15110E"}));

TEST(ButtonStyle, OpacityByState)
{
    // The first argument is whether the button is enabled, the second whether it is pressed.
    // Disabled wins: a pressed button that is disabled has 0.45, not 0.85 or a product of the two.
    EXPECT_EQ(ZazorButtonStyle::opacity(true, false), 1.0);
    EXPECT_EQ(ZazorButtonStyle::opacity(true, true), 0.85);
    EXPECT_EQ(ZazorButtonStyle::opacity(false, false), 0.45);
    EXPECT_EQ(ZazorButtonStyle::opacity(false, true), 0.45);
}

TEST(ButtonStyle, SizeAroundTheLabel)
{
    const QFontMetrics metrics(ZazorButtonStyle::font());
    ZazorButton shortLabel(Kind::primary, QStringLiteral("OK"));
    // A label narrower than 88 is given 88, and the padding adds 32 across and 16 down, so a short
    // button is 120 wide.
    EXPECT_EQ(shortLabel.sizeHint(), QSize(88 + 32, metrics.height() + 16));

    // Widths are measured as the label is drawn, fractions rounded up, so a
    // button at its own size never elides its label.
    const QFontMetricsF drawn(ZazorButtonStyle::font());
    const QString text = QStringLiteral("Add to the calendar of the whole family");
    ZazorButton longLabel(Kind::secondary, text);
    // For a label 251.2 wide this is 252 + 32 = 284; rounding down to 251 would leave the text too
    // little room.
    EXPECT_EQ(longLabel.sizeHint().width(), int(std::ceil(drawn.horizontalAdvance(text))) + 32);

    ZazorButton withSymbol(Kind::dark, text);
    withSymbol.setSymbol(QStringLiteral("plus"));
    // The symbol adds one line height and the spacing. The sum is rounded up once, not part by
    // part: 200.3 + 17.4 gives 218, while rounding each would give 219.
    EXPECT_EQ(withSymbol.sizeHint().width(),
              int(std::ceil(drawn.horizontalAdvance(text) + drawn.height() + ZazorButtonStyle::symbolSpacing)) + 32);
    for (const QString& label : {QStringLiteral("Not me \u2014 reject"), QStringLiteral("Try again")})
        EXPECT_GE(ZazorButton(Kind::secondary, label).sizeHint().width() - 32, drawn.horizontalAdvance(label));
    EXPECT_EQ(ZazorButtonStyle::font().weight(), QFont::DemiBold);

    // A button given a smaller font measures its label in that font.
    ZazorButton small(Kind::secondary, text);
    const QFont footnote = TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold);
    small.setFont(footnote);
    const QFontMetricsF smaller(footnote);
    // The height follows the smaller font too, so both sides of the hint have to be measured anew
    // after setFont.
    EXPECT_EQ(small.sizeHint(), QSize(int(std::ceil(smaller.horizontalAdvance(text))) + 32,
                                      QFontMetrics(footnote).height() + 16));
}

// Sets the animation switch for one test and puts it back afterwards.
class AnimationSwitch {
public:
    // The initialiser runs before the body, so was_ holds the setting from before this object
    // changed it.
    explicit AnimationSwitch(bool on) : was_(Animations::enabled()) { Animations::setEnabled(on); }
    ~AnimationSwitch() { Animations::setEnabled(was_); }

private:
    bool was_;
};

class ButtonStates : public ::testing::Test {
protected:
    // With animations off the opacity jumps to its new value, so the tests can read it straight
    // after a press. As a member it lasts for the whole test and is undone with the fixture.
    AnimationSwitch animations_{false};
};

TEST_F(ButtonStates, PressedDisabledAndDisabledByAnAncestor)
{
    QWidget window;
    auto* button = new ZazorButton(Kind::primary, QStringLiteral("Save"), &window);
    // No layout manages the button, so it is given its size by hand before the mouse events aim at
    // it.
    button->resize(button->sizeHint());
    window.show();
    EXPECT_EQ(button->displayedOpacity(), 1.0);

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->displayedOpacity(), 0.85);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(button->displayedOpacity(), 1.0);

    button->setEnabled(false);
    // A press on a disabled button must leave no trace: the opacity stays at the disabled value.
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->displayedOpacity(), 0.45);
    QTest::mouseRelease(button, Qt::LeftButton);
    button->setEnabled(true);

    // Disabling the window disables its children as well, though nobody called setEnabled on the
    // button. Qt enables them again with the window, as the button was not disabled by itself.
    window.setEnabled(false);
    EXPECT_EQ(button->displayedOpacity(), 0.45);
    window.setEnabled(true);
    EXPECT_EQ(button->displayedOpacity(), 1.0);
}

TEST(ButtonAnimation, PressEasesTowardsItsOpacity)
{
    const AnimationSwitch animations(true);
    QWidget window;
    auto* button = new ZazorButton(Kind::primary, QStringLiteral("Save"), &window);
    button->resize(button->sizeHint());
    window.show();

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(button->displayedOpacity(), 1.0); // starts where it was
    // Waiting runs the event loop, which the animation needs in order to advance. The comparison
    // is fuzzy because the eased value is a computed double.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(button->displayedOpacity(), 0.85); }, eventWaitMs));
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(button->displayedOpacity(), 1.0); }, eventWaitMs));
}

TEST(ButtonPicture, DrawsTheFillOfItsKindInTheCurrentAppearance)
{
    const AnimationSwitch animations(false);
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        // Set before the button is made and grabbed, so that the picture is drawn in the
        // appearance under test.
        Appearance::instance().setPreference(scheme == ColorScheme::dark
                                                 ? Appearance::Preference::dark
                                                 : Appearance::Preference::light);
        for (Kind kind : {Kind::primary, Kind::secondary, Kind::dark}) {
            ZazorButton button(kind, QStringLiteral("Go"));
            button.resize(button.sizeHint());
            const QImage image = button.grab().toImage();
            // Inside the left padding, clear of the rounded corners and the label.
            const QColor pixel = image.pixelColor(6, image.height() / 2);
            // Just the colour channels are compared; rgb() leaves the opacity out.
            EXPECT_EQ(pixel.rgb(), ZazorButtonStyle(kind).fill().resolve(scheme).rgb());
        }
    }
    // The preference outlives this test, so it is handed back to the system for those that run
    // after it.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

} // namespace
