/*
 * Keeps the chosen kind and the checked state of the tiles in step, and lays the tiles out in as
 * many columns as the width allows. A click goes through setSelection and then emits
 * selectionChanged, while a direct call to setSelection emits nothing.
 */
#include "DozudOru/spaces/SpaceKindPicker.h"

#include "DozudOru/spaces/SpaceKindTile.h"
#include "design-system/Theme.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>

SpaceKindPicker::SpaceKindPicker(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("spaces.kind"));
    // Named as the section that holds it.
    setAccessibleName(L10n::Spaces::New::kind());
    grid_->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    grid_->setSpacing(int(Theme::Space::s));
    for (const auto& [kind, word] : wireWords(SpaceKindOption{})) {
        auto* tile = new SpaceKindTile(kind, this);
        tiles_.append(tile);
        connect(tile, &SpaceKindTile::clicked, this, [this, kind = kind] {
            // The click has already toggled the tile, so clicking the chosen one unchecks it;
            // setSelection checks it again.
            setSelection(kind);
            Q_EMIT selectionChanged(kind);
        });
    }
    arrange();
}

void SpaceKindPicker::setSelection(std::optional<SpaceKindOption> kind)
{
    selection_ = kind;
    for (SpaceKindTile* tile : tiles_)
        tile->setChecked(kind == tile->kind());
}

void SpaceKindPicker::arrange()
{
    const int step = SpaceKindTile::minimumWidth + int(Theme::Space::s);
    // The last column has no gap after it, hence the added one: with a gap of 8, a width of 184
    // gives 192 / 96 = 2 columns.
    const int columns = std::max(1, (width() + int(Theme::Space::s)) / step);
    // columns_ starts at 0, so the constructor's call gets past this test and places the tiles.
    if (columns == columns_)
        return;
    columns_ = columns;
    for (SpaceKindTile* tile : tiles_)
        grid_->removeWidget(tile);
    for (int i = 0; i < tiles_.size(); ++i)
        grid_->addWidget(tiles_[i], i / columns, i % columns);
}

void SpaceKindPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void SpaceKindPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(L10n::Spaces::New::kind());
        for (SpaceKindTile* tile : tiles_)
            tile->update();
    }
}
