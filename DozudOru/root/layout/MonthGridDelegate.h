#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Draws a day of MonthGridModel: its number centred in the body font, the
// chosen day on a filled circle of the primary colour, today in the primary
// colour, a day that cannot be chosen in the muted ink, an empty cell blank.
class MonthGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
