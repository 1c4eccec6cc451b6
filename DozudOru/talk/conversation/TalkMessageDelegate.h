#pragma once

#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"

#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <optional>

class TalkMessageListModel;
class TalkRowHighlight;

// Paints the rows of a conversation from their layout: day capsules, the
// unread divider, message bubbles with author, quote, text and time,
// reaction chips, task suggestions, unsent messages and the note being
// sent. Clicks on a row's controls come back as signals.
class TalkMessageDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TalkMessageDelegate(const TalkMessageListModel& rows, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The height of a row the view fills with a widget of its own.
    void setHostedHeight(std::function<int(int row, int width)> height) { hostedHeight_ = std::move(height); }
    // The jump's highlight as it comes and goes; without one a row is
    // highlighted fully or not at all.
    void setHighlight(const TalkRowHighlight* highlight) { highlight_ = highlight; }
    // The reply arrow's padding around its caption-sized symbol.
    static constexpr int replyArrowPadding = 9;
    // Where the reply arrow of a swiped row lies: at the row's trailing
    // edge, level with its bubble.
    static QRect replyArrowRect(const QRect& row, const TalkMessageRowLayout& layout);
    // The row being dragged sideways to reply, drawn shifted by `offset`
    // towards the leading edge.
    void setSwipe(const std::optional<QString>& id, int offset)
    {
        swipeId_ = id;
        swipeOffset_ = offset;
    }

Q_SIGNALS:
    // A control of a row was clicked: the row, the part (a chip with its
    // index) and the point within the part.
    void pressed(int row, TalkMessageRowLayout::Part part, int chip, const QPoint& point);

private:
    void paintMessage(QPainter& painter, const QRect& rect, const TalkMessageListModel::Entry& entry,
                      const TalkMessageRowLayout& layout, bool current) const;
    static void paintReplyArrow(QPainter& painter, const QRect& rect);
    void paintChip(QPainter& painter, const QRect& rect, const TalkMessageListModel::Entry::Chip& chip) const;
    void paintPending(QPainter& painter, const QRect& rect, const TalkMessageListModel::Entry& entry,
                      const TalkMessageRowLayout& layout) const;

    const TalkMessageListModel& rows_;
    const TalkRowHighlight* highlight_ = nullptr;
    std::function<int(int row, int width)> hostedHeight_;
    std::optional<QString> swipeId_;
    int swipeOffset_ = 0;
};
