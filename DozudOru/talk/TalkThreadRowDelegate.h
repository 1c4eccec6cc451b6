#pragma once

#include "api/client/ZazorClient.h"

#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <optional>

class TalkListItems;

// Paints the rows of the chat list: section headers, thread rows (picture,
// title with its marks and time, preview, unread count and the "more"
// button at the trailing edge), contact rows and notes.
class TalkThreadRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int pictureSize = 44;
    // The square at the trailing edge of a thread row that opens its menu.
    static constexpr int moreSize = 44;

    static constexpr double lookRadius = 12;

    explicit TalkThreadRowDelegate(const TalkListItems& items, QObject* parent = nullptr);
    // Where the uploaded looks of circle and island chats come from;
    // without it those rows show the drawn looks.
    void setLookClient(std::function<std::optional<ZazorClient>()> client) { client_ = std::move(client); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the "more" button of a thread row lies.
    static QRect moreRect(const QRect& row);

private:
    void paintThread(QPainter* painter, const QRect& rect, int row) const;
    void paintContact(QPainter* painter, const QRect& rect, int row) const;
    void paintText(QPainter* painter, const QRect& rect, int row) const;

    const TalkListItems& items_;
    std::function<std::optional<ZazorClient>()> client_;
};
