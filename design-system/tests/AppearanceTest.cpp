/*
 * Drives the Appearance singleton with application palettes and preferences, and checks the scheme
 * it reports, the theme colours and the palettes that windows end up with. A changed application
 * palette plays the part of a changed system setting; a light or dark preference overrides it, and
 * the system preference hands control back. The singleton and the application palette are shared
 * by the whole process, so the fixture sets both before its tests and resets them afterwards.
 */
#include "design-system/Appearance.h"
#include "design-system/Theme.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// Window and WindowText are the two roles replaced; the rest come from the current application
// palette.
QPalette systemPalette(bool dark)
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    p.setColor(QPalette::WindowText, dark ? QColor(235, 235, 235) : QColor(20, 20, 20));
    return p;
}

// Draws nothing and counts paint events, so that a repaint shows as a larger number.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved first, since the next line replaces the palette that TearDown puts back.
        saved_ = QApplication::palette();
        QApplication::setPalette(systemPalette(false));
        Appearance::instance().setPreference(Appearance::Preference::system);
    }
    void TearDown() override
    {
        Appearance::instance().setPreference(Appearance::Preference::system);
        QApplication::setPalette(saved_);
    }

    QPalette saved_;
};

TEST_F(AppearanceTest, FollowsTheSystemPaletteUntilAPreferenceOverridesIt)
{
    Appearance& appearance = Appearance::instance();
    QSignalSpy changed(&appearance, &Appearance::schemeChanged);
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);

    QApplication::setPalette(systemPalette(true));
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::dark);
    EXPECT_EQ(appearance.scheme(), ColorScheme::dark);
    EXPECT_EQ(Theme::background().current(), QColor("#15110E"));

    appearance.setPreference(Appearance::Preference::light);
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);
    // The light preference is in force, so this switch changes no scheme and adds nothing to the
    // signal count.
    QApplication::setPalette(systemPalette(false));
    appearance.setPreference(Appearance::Preference::dark);
    EXPECT_EQ(appearance.scheme(), ColorScheme::dark);

    appearance.setPreference(Appearance::Preference::system);
    EXPECT_EQ(appearance.scheme(), ColorScheme::light);
    // The four changes are the dark system palette, the light preference, the dark preference, and
    // the return to a system that is light by now.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(0).at(0).value<ColorScheme>(), ColorScheme::dark);
    EXPECT_EQ(changed.at(3).at(0).value<ColorScheme>(), ColorScheme::light);
}

TEST_F(AppearanceTest, WindowsTakeTheThemedPaletteAndRepaint)
{
    QWidget window;
    auto* child = new PaintCounter;
    child->setParent(&window);
    child->resize(20, 20);
    window.resize(40, 40);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor("#FBF7F1"));
    EXPECT_EQ(window.palette().color(QPalette::Highlight), QColor("#B04E2A"));

    const int before = child->paints;
    Appearance::instance().setPreference(Appearance::Preference::dark);
    // Repaints are delivered through the event loop, so the paint count is compared after it has
    // run.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor("#15110E"));
    EXPECT_EQ(child->palette().color(QPalette::Text), QColor("#F6EFE7"));
    EXPECT_GT(child->paints, before);
}

// Its own roles stay; the roles it left alone follow the appearance, so
// that its text is never the system's dark text on a dark theme.
TEST_F(AppearanceTest, AWindowWithAPaletteOfItsOwnKeepsItsRolesAndTakesTheRest)
{
    QWidget window;
    // A QPalette remembers which roles were set on it, so setting Window marks that role as the
    // window's own and leaves untouched roles open to inheritance.
    QPalette own = window.palette();
    own.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(own);
    window.show();
    for (auto [preference, scheme] : {std::pair{Appearance::Preference::dark, ColorScheme::dark},
                                      std::pair{Appearance::Preference::light, ColorScheme::light}}) {
        Appearance::instance().setPreference(preference);
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::magenta));
        EXPECT_EQ(window.palette().color(QPalette::WindowText), Theme::text().resolve(scheme));
        EXPECT_EQ(window.palette().color(QPalette::Base), Theme::surface().resolve(scheme));
    }
}

TEST(AppearanceScheme, IsReadFromTheWindowAgainstItsText)
{
    EXPECT_EQ(Appearance::schemeOf(systemPalette(true)), ColorScheme::dark);
    EXPECT_EQ(Appearance::schemeOf(systemPalette(false)), ColorScheme::light);
    // With equal colours neither the window nor its text is the lighter one, so the scheme can't
    // be told.
    QPalette flat;
    flat.setColor(QPalette::Window, Qt::gray);
    flat.setColor(QPalette::WindowText, Qt::gray);
    EXPECT_EQ(Appearance::schemeOf(flat), ColorScheme::unknown);
}

} // namespace
