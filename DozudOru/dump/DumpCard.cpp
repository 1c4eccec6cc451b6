/*
 * Builds two entries to the brain dump, a card with texts and a button, and a bare tool button.
 * Both do their work through the router: a click sets its shows-dump state to true, and nothing
 * here opens a sheet itself. Neither function keeps state, so each call gives a new, independent
 * widget.
 */
#include "DozudOru/dump/DumpCard.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/Dump.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace DumpCard {

QWidget* make(AppRouter& router, QWidget* parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    QLabel* title = ThemedText::label(L10n::Dump::cardTitle(), TypeScale::Style::headline, Theme::text());
    QLabel* text = ThemedText::label(L10n::Dump::cardText(), TypeScale::Style::subheadline, Theme::textMuted());
    for (QLabel* label : {title, text}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    auto* open = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Dump::open());
    open->setObjectName(QStringLiteral("today.dump"));
    // The card may outlive the router, so the click handler holds a guarded pointer and does
    // nothing once the router is gone. The button is the connection's context, which ends the
    // connection with it.
    const QPointer<AppRouter> held(&router);
    QObject::connect(open, &QPushButton::clicked, open, [held] {
        if (held)
            held->setShowsDump(true);
    });
    column->addWidget(open, 0, Qt::AlignHCenter);
    ZazorCard* card = zazorCard(content);
    card->setObjectName(QStringLiteral("today.dumpCard"));
    // The parent is set last because the card is built around `content` first; with a null parent
    // the caller owns the card.
    card->setParent(parent);
    return card;
}

QToolButton* toolButton(AppRouter& router, const QString& objectName, QWidget* parent)
{
    QToolButton* button = ScreenToolButton::make(objectName, QStringLiteral("brain.head.profile"), parent);
    button->setToolTip(L10n::Dump::open());
    button->setAccessibleName(L10n::Dump::open());
    const QPointer<AppRouter> held(&router);
    QObject::connect(button, &QToolButton::clicked, button, [held] {
        if (held)
            held->setShowsDump(true);
    });
    return button;
}

}  // namespace DumpCard
