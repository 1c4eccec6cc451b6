/*
 * Builds one window of labels, buttons and icons inside a card, grabs it as an image in the light
 * and then the dark scheme, and compares two sample pixels with the theme's colours. gallery()
 * makes a fresh widget tree for each scheme, and the test owns it. The appearance preference and
 * the animation switch are shared by the whole process, so the test sets both before it builds a
 * window and sets them again at the end.
 */
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QDir>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The design system's pieces side by side. Set ZAZOR_GALLERY_DIR to keep
// the pictures as PNG files for a look by eye.
QWidget* gallery()
{
    // Without a parent, so the caller owns it; widgets placed in its layouts become its children
    // and are deleted with it.
    auto* window = new QWidget;
    auto* outer = new QVBoxLayout(window);
    // The sample points in the test below depend on this margin of 24.
    outer->setContentsMargins(24, 24, 24, 24);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    auto* title = new QLabel(QStringLiteral("Weekend at the dacha"));
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::DemiBold));
    auto* body = new QLabel(QStringLiteral("Three tasks left before Saturday."));
    body->setFont(TypeScale::font(TypeScale::Style::body));
    column->addWidget(title);
    column->addWidget(body);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(Theme::Space::s));
    buttons->addWidget(new ZazorButton(ZazorButtonStyle::Kind::primary, QStringLiteral("Save")));
    buttons->addWidget(new ZazorButton(ZazorButtonStyle::Kind::secondary, QStringLiteral("Cancel")));
    buttons->addWidget(new ZazorButton(ZazorButtonStyle::Kind::dark, QStringLiteral("Continue")));
    // The same kind as Save, so the enabled and disabled looks stand in one row.
    auto* disabled = new ZazorButton(ZazorButtonStyle::Kind::primary, QStringLiteral("Send"));
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    auto* add = new ZazorButton(ZazorButtonStyle::Kind::secondary, QStringLiteral("Add task"));
    add->setSymbol("plus"_sym);
    buttons->addWidget(add);
    column->addLayout(buttons);

    auto* symbols = new QHBoxLayout;
    for (const QString& name : {"magnifyingglass"_sym, "person.circle"_sym, "checkmark.circle.fill"_sym,
                                "calendar"_sym, "sparkles"_sym, "wallet.bifold"_sym, "gearshape"_sym,
                                "trash"_sym, "bubble.left.and.bubble.right"_sym, "house"_sym}) {
        auto* label = new QLabel;
        // A pixmap is a finished picture: its colour is settled here, so the appearance must be
        // chosen before gallery() runs.
        label->setPixmap(SymbolTable::icon(name, Theme::primary()).pixmap(22, 22));
        symbols->addWidget(label);
    }
    // A name the table lacks draws the neutral ring.
    const QString unknownName = QStringLiteral("not.a.symbol");
    auto* unknown = new QLabel;
    unknown->setPixmap(SymbolTable::icon(unknownName, Theme::textMuted()).pixmap(22, 22));
    symbols->addWidget(unknown);
    // Takes up the spare width, which keeps the icons packed at the left.
    symbols->addStretch();
    column->addLayout(symbols);

    outer->addWidget(zazorCard(content));
    return window;
}

TEST(Gallery, DrawsInBothAppearances)
{
    const bool animated = Animations::enabled();
    Animations::setEnabled(false);
    const QString keep = qEnvironmentVariable("ZAZOR_GALLERY_DIR");
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const bool dark = scheme == ColorScheme::dark;
        Appearance::instance().setPreference(dark ? Appearance::Preference::dark
                                                  : Appearance::Preference::light);
        // Deleted at the end of each pass, so the dark window is built anew and not recoloured.
        std::unique_ptr<QWidget> window(gallery());
        window->show();
        window->resize(window->sizeHint());
        const QImage image = window->grab().toImage();
        // Both points count image pixels, which match layout units at a device pixel ratio of 1.
        // (4, 4) lies in the outer margin; y = 24 + 6 = 30 lies six below the card's top edge.
        EXPECT_EQ(image.pixelColor(4, 4).rgb(), Theme::background().resolve(scheme).rgb());
        EXPECT_EQ(image.pixelColor(image.width() / 2, 24 + 6).rgb(), Theme::surface().resolve(scheme).rgb());
        if (!keep.isEmpty())
            image.save(QDir(keep).filePath(dark ? QStringLiteral("gallery-dark.png")
                                                : QStringLiteral("gallery-light.png")));
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
    Animations::setEnabled(animated);
}

} // namespace
