/*
 * Collects scaled-down shots by state and column name and draws them as one labelled grid. add()
 * turns the names into grid positions, and compose() sizes the cells to the largest shot, so the
 * picture is best composed after the last add().
 */
#include "tools/gallery/ContactSheet.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace contact_sheet {
constexpr double scale = 0.5;
constexpr int gap = 12;
constexpr int header = 28;
constexpr int rowTitle = 120;
} // namespace contact_sheet

ContactSheet::ContactSheet(QStringList states, QStringList columns)
    : states_(std::move(states)), columns_(std::move(columns))
{
}

// A state or column that was not named in the constructor is dropped silently.
void ContactSheet::add(const QString& state, const QString& column, const QImage& shot)
{
    const int row = int(states_.indexOf(state));
    const int at = int(columns_.indexOf(column));
    if (row < 0 || at < 0)
        return;
    shots_.append({row, at, shot.scaled(shot.size() * contact_sheet::scale, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation)});
}

QImage ContactSheet::compose() const
{
    using namespace contact_sheet;
    // Starting at 1 keeps the cells from having no size when there are no shots.
    int cellWidth = 1;
    int cellHeight = 1;
    for (const Shot& shot : shots_) {
        cellWidth = std::max(cellWidth, shot.image.width());
        cellHeight = std::max(cellHeight, shot.image.height());
    }
    // Shots of 900 by 760 are kept at 450 by 380; two columns then give 120 + 2 * 462 + 12 = 1056
    // pixels of width.
    const int width = rowTitle + int(columns_.size()) * (cellWidth + gap) + gap;
    const int height = header + int(states_.size()) * (cellHeight + gap) + gap;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int column = 0; column < columns_.size(); ++column)
        painter.drawText(QRect(rowTitle + column * (cellWidth + gap), 0, cellWidth, header), Qt::AlignCenter,
                         columns_[column]);
    for (int row = 0; row < states_.size(); ++row)
        painter.drawText(QRect(gap, header + row * (cellHeight + gap), rowTitle - gap, cellHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, states_[row]);
    for (const Shot& shot : shots_)
        painter.drawImage(QPoint(rowTitle + shot.column * (cellWidth + gap), header + shot.row * (cellHeight + gap)),
                          shot.image);
    return sheet;
}
