/*
 * Finds the addresses in a text and keeps a column of clickable links for them, one button per
 * address. setText() is the entry point: it compares the new addresses with those shown, rebuilds
 * the column only on a difference, and hides the widget when there are none.
 */
#include "DozudOru/itemcard/ItemLinks.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "ZazorKit/tasks/ItemText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

ItemLinks::ItemLinks(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::xs) / 2);
    // Needed from the start: a first text without links equals the initial empty list, so
    // setText() returns before it reaches setVisible().
    hide();
}

// One address: the symbol and the address in the primary tint, wrapped onto
// a second line and cut after it, so that a long address never widens the
// card; a click opens it.
QWidget* ItemLinks::makeLink(const QString& address)
{
    auto* link = new PressButton([address] { UIApplication::shared().open(QUrl(address)); }, this);
    link->setObjectName(QStringLiteral("item.link"));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(address);
    link->setAccessibleName(address);
    // With the width hint ignored, the layout gives the link the room there is and not the room
    // the address asks for.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::xs));
    const QFont font = TypeScale::font(TypeScale::Style::caption);
    auto* symbol = new QLabel(label);
    // The symbol is a square as high as one line of the text, and it stays beside the first line
    // when the address wraps.
    const int side = QFontMetrics(font).height();
    symbol->setPixmap(SymbolTable::icon("arrow.up.right.square"_sym, Theme::primary()).pixmap(side, side));
    row->addWidget(symbol, 0, Qt::AlignTop);
    auto* text = new ClampedLabel(2, label);
    text->setObjectName(QStringLiteral("item.link.text"));
    text->setFont(font);
    CardStyle::tint(text, QPalette::WindowText, Theme::primary());
    text->setFullText(address);
    row->addWidget(text, 1);
    link->setLabel(label);
    return link;
}

void ItemLinks::setText(const QString& text)
{
    QStringList found;
    for (const QUrl& url : ItemText::links(text))
        found.append(url.toString());
    // The comparison covers order and repeats too. Typing around an unchanged address leaves the
    // lists equal, so the existing buttons stay.
    if (found == addresses_)
        return;
    addresses_ = found;
    while (QLayoutItem* item = layout_->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so both are deleted.
        delete item->widget();
        delete item;
    }
    for (const QString& address : addresses_)
        layout_->addWidget(makeLink(address));
    setVisible(!addresses_.isEmpty());
}
