/*
 * Builds a scrollable grid of emoji buttons once, from the localized catalogue, and shows it as a
 * popup. A click emits the emoji and hides the panel, and hiding in turn emits closed().
 */
#include "DozudOru/talk/composer/TalkEmojiPanel.h"

#include "DozudOru/root/layout/AdaptiveGridLayout.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TalkEmojiPanel::TalkEmojiPanel(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("talk.emojiPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(310, 250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(scroll);
    auto* grid = new QWidget(scroll);
    grid->setObjectName(QStringLiteral("talk.emojiPanel.grid"));
    // As many columns of at least a cell's width as the panel holds, sharing
    // what is left over, each cell centred in its column.
    const int space = int(Theme::Space::s);
    auto* cells = new AdaptiveGridLayout(cellSize.width(), space, grid);
    cells->setContentsMargins(space, space, space, space);
    for (const QString& one : emoji()) {
        auto* cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setText(one);
        cell->setFont(TypeScale::font(TypeScale::Style::title2));
        cell->setFixedSize(cellSize);
        // Emits before hiding, so chosen() goes out ahead of the closed() that hideEvent() sends.
        connect(cell, &QToolButton::clicked, this, [this, one] {
            Q_EMIT chosen(one);
            hide();
        });
        cells->addWidget(cell);
        cells->setAlignment(cell, Qt::AlignCenter);
    }
    scroll->setWidget(grid);
}

QStringList TalkEmojiPanel::emoji()
{
    QStringList unique;
    // Repeated spaces yield no entries, and a repeated emoji keeps its first place: "a b  a c"
    // gives a, b, c.
    for (const QString& piece : L10n::Talk::emojiCatalog().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!unique.contains(piece))
            unique << piece;
    }
    return unique;
}

void TalkEmojiPanel::popupUnder(QWidget* anchor)
{
    // Opens above the anchor with the right edges aligned: for an anchor 30 wide, the 310 x 250
    // panel starts at (-280, -250) from the anchor's top-left corner.
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width() - width(), -height()));
    move(corner);
    show();
}

// Also reached when a click outside dismisses the popup, so closed() does not depend on a choice.
void TalkEmojiPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}
