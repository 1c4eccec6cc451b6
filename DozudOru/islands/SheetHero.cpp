/*
 * Builds a column of optional art, a wrapping title and an optional subtitle, all once in the
 * constructor. The art is described by a small value made through two factories, and buildArt
 * turns it into a widget and, for an island, records the space drawn. Only the title can change
 * afterwards.
 */
#include "DozudOru/islands/SheetHero.h"

#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/MascotTile.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/PixelIslandHero.h"
#include "design-system/Theme.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace sheet_hero {

constexpr int sceneHeight = 140;
constexpr int tileSide = 72;
constexpr qreal tileRadius = 20;
constexpr QSizeF mascot{44, 41};

// Plain text keeps markup characters in a title literal. The label has no parent here; the
// caller's layout adopts it.
QLabel* wrappingLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return label;
}

} // namespace sheet_hero

SheetHero::Art SheetHero::Art::island(std::optional<Space> space, AppData* data)
{
    Art art(Kind::island);
    art.space_ = std::move(space);
    art.data_ = data;
    return art;
}

SheetHero::Art SheetHero::Art::vovuvado(bool sleeping)
{
    Art art(Kind::vovuvado);
    art.sleeping_ = sleeping;
    return art;
}

SheetHero::SheetHero(Art art, const QString& title, const std::optional<QString>& subtitle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sheet.hero"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::s));
    art_ = buildArt(art);
    // The cast gives null both for a scene and for no art, so the branch below must still test the
    // pointer. If xs were 8 and the overhang 5, the top margin would be 3; the floor of 0 covers
    // marks taller than xs.
    if (auto* tile = qobject_cast<MascotTile*>(art_)) {
        // The marks' room above the square comes out of the top margin, so
        // the square stays where it is without them.
        const int top = std::max(0, int(Theme::Space::xs) - tile->overhang().top());
        layout->setContentsMargins(0, top, 0, int(Theme::Space::s));
        layout->addWidget(art_, 0, Qt::AlignLeft);
    } else if (art_)
        layout->addWidget(art_);
    title_ = sheet_hero::wrappingLabel(title);
    title_->setObjectName(QStringLiteral("sheet.hero.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title3, QFont::Bold), Theme::text());
    layout->addWidget(title_);
    // Presence decides, not content: an empty string still makes a label.
    if (subtitle) {
        subtitle_ = sheet_hero::wrappingLabel(*subtitle);
        subtitle_->setObjectName(QStringLiteral("sheet.hero.subtitle"));
        ThemedText::apply(subtitle_, TypeScale::Style::subheadline, Theme::textMuted());
        layout->addWidget(subtitle_);
    }
}

void SheetHero::setTitle(const QString& title)
{
    title_->setText(title);
}

QWidget* SheetHero::buildArt(const Art& art)
{
    if (art.kind() == Art::Kind::vovuvado) {
        return new MascotTile(sheet_hero::tileSide, sheet_hero::tileRadius, sheet_hero::mascot,
                              art.sleeping() ? MascotTile::Mark::sleeping : MascotTile::Mark::none);
    }
    // The space is stored before the scene is built from it, so island() reports the fallback too.
    // Without one, no art is added and the title becomes the first row.
    island_ = art.space() ? art.space()
                          : IslandsKit::sampleSpace(QStringLiteral("sheet-hero"), QStringLiteral("home"));
    if (!island_)
        return nullptr;
    return new PixelIslandHero(*island_, sheet_hero::sceneHeight, art.data());
}
