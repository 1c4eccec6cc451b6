#pragma once

#include "api/schema/Schemas/Feedback.h"

#include <QtWidgets/QStyledItemDelegate>

// A report in the list:
//
//   | Bug (semibold)                                 [ New ] |
//   | The report's text, muted, at most two lines…            |
//   | 3 Mar 2026, 14:05 (caption, muted)                      |
//
// The row's report is in Qt::UserRole. One geometry serves painting and
// sizing.
class FeedbackRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString dateText(const QDateTime& at);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Geometry {
        QRect kind;
        QRect badge;
        QRect text;
        QRect date;
        int height = 0;
    };
    static Geometry geometry(const QRect& rect, const Components::Schemas::Feedback& report);
};
