#include "DozudOru/talk/composer/TalkEmojiPanel.h"

#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QGridLayout>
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
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s));
    cells->setSpacing(0);
    const int columns = 7;
    const QStringList all = emoji();
    for (qsizetype i = 0; i < all.size(); ++i) {
        auto* cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setText(all[i]);
        cell->setFont(TypeScale::font(TypeScale::Style::title2));
        cell->setFixedSize(37, 42);
        const QString one = all[i];
        connect(cell, &QToolButton::clicked, this, [this, one] {
            Q_EMIT chosen(one);
            hide();
        });
        cells->addWidget(cell, int(i / columns), int(i % columns));
    }
    scroll->setWidget(grid);
}

QStringList TalkEmojiPanel::emoji()
{
    QStringList unique;
    for (const QString& piece : L10n::Talk::emojiCatalog().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!unique.contains(piece))
            unique << piece;
    }
    return unique;
}

void TalkEmojiPanel::popupUnder(QWidget* anchor)
{
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width() - width(), -height()));
    move(corner);
    show();
}

void TalkEmojiPanel::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}
