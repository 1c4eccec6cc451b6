#pragma once

#include <QtWidgets/QStyledItemDelegate>

// An energy operation row:
//
//   | Reason (semibold)                                   +12 |
//   | Task title (muted, one line, elided)                    |
//   | 3 March, 14:05 (caption, muted)                         |
//
// The amount is in the primary colour for a credit and muted otherwise.
// One geometry serves painting and sizing.
class EnergyHistoryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Geometry {
        QRect reason;
        QRect title;
        QRect time;
        QRect amount;
        int height = 0;
    };
    static Geometry geometry(const QRect& rect, const QModelIndex& index);
};
