#include "DozudOru/itemcard/ItemLinks.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "ZazorKit/tasks/ItemText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QUrl>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

ItemLinks::ItemLinks(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::xs) / 2);
    hide();
}

void ItemLinks::setText(const QString& text)
{
    QStringList found;
    for (const QUrl& url : ItemText::links(text))
        found.append(url.toString());
    if (found == addresses_)
        return;
    addresses_ = found;
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& address : addresses_) {
        auto* link = new QToolButton(this);
        link->setObjectName(QStringLiteral("item.link"));
        link->setIcon(SymbolTable::icon("arrow.up.right.square"_sym, Theme::primary()));
        link->setText(address);
        link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        link->setAutoRaise(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setFont(TypeScale::font(TypeScale::Style::caption));
        link->setToolTip(address);
        CardStyle::tint(link, QPalette::ButtonText, Theme::primary());
        connect(link, &QToolButton::clicked, this, [address] { UIApplication::shared().open(QUrl(address)); });
        layout_->addWidget(link);
    }
    setVisible(!addresses_.isEmpty());
}
