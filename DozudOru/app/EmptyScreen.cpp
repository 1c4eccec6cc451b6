/*
 * Lays out a fixed page in the constructor: a muted symbol above a title, kept at mid-height by
 * one stretch before and one after.
 */
#include "DozudOru/app/EmptyScreen.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

EmptyScreen::EmptyScreen(const QString& objectName, const QString& title, const QString& symbol, QWidget* parent)
    : Screen(parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* icon = new QLabel(this);
    // The picture is drawn at 48 for the colour and pixel ratio in force while the screen is being
    // built.
    icon->setPixmap(SymbolTable::pixmap(symbol, 48, Theme::textMuted().current(), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* shown = new QLabel(title, this);
    shown->setObjectName(objectName + QStringLiteral(".title"));
    shown->setFont(TypeScale::font(TypeScale::Style::title2));
    shown->setAlignment(Qt::AlignCenter);
    layout->addWidget(shown);
    layout->addStretch();
}
