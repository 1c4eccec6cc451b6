#pragma once

#include <QtWidgets/QHeaderView>

// The weekday heads over a month's grid: each section's text centred in the
// caption font and the muted ink, with no frame or fill of its own.
class WeekdayHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit WeekdayHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
