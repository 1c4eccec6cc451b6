#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Paints a row of the business inbox: the chat's name in the headline font,
// the message on at most three lines (the last one elided) and the entry's
// status as a muted caption. The rows' texts are the item's roles below.
class TelegramInboxRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Role { chatRole = Qt::UserRole + 1, textRole, statusRole };

    static constexpr int textLines = 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The message as the row shows it in `font` at a width of its text column.
    static QString shownText(const QString& text, const QFont& font, int width);

private:
    // The width the texts have inside a row of `option`.
    static int textWidth(const QStyleOptionViewItem& option);
};
