#pragma once

#include "api/client/ZazorClient.h"

#include <QtWidgets/QStyledItemDelegate>

#include <functional>
#include <optional>

// Draws the rows of the spaces list. Geometry of an island row:
//
//   | pad | look 36 | gap 12 | name (headline)               star lock | pad |
//
// Smart-list rows put a symbol where the picture is; section titles are
// muted footnote text; a circle's title ends with a chevron. Every size
// comes from rowGeometry(), which both paint() and sizeHint() use.
class SpacesRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the islands' uploaded thumbnails come from; without it the
    // rows show the drawn looks.
    void setLookClient(std::function<std::optional<ZazorClient>()> client) { client_ = std::move(client); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int pictureSize = 36;
    static constexpr int minimumRowHeight = 44;
    static constexpr double pictureRadius = 9;

private:
    void paintIsland(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    void paintSymbolRow(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    void paintHeader(QPainter* painter, const QRect& rect, const QModelIndex& index) const;

    std::function<std::optional<ZazorClient>()> client_;
};
