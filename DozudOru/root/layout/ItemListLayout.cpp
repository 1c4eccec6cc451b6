/*
 * Common storage for layouts that keep their items in a plain list, in the order added.
 */
#include "DozudOru/root/layout/ItemListLayout.h"

ItemListLayout::~ItemListLayout()
{
    // The layout owns its items, and QLayout's destructor does not delete them. An item handed out
    // by takeAt belongs to the caller.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    invalidate();
}

int ItemListLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

QList<QLayoutItem*> ItemListLayout::shownItems() const
{
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        // A widget's item counts as empty while the widget is hidden, so it takes up no cell.
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}
