#pragma once

#include <QtWidgets/QWidget>

class QPainter;

// The mascot's square tile in the headers of the kit's sheets: the drawn
// mascot on a deep blue rounded square, with sleeping marks at its top
// trailing corner or a bell above its top trailing side.
class MascotTile : public QWidget {
    Q_OBJECT
public:
    enum class Mark { none, sleeping, bell };

    MascotTile(int side, qreal radius, Mark mark, QWidget* parent = nullptr);

    Mark mark() const { return mark_; }
    // The tile's fill, the same in both appearances.
    static QColor fill();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintMascot(QPainter& painter, const QRectF& tile) const;

    int side_;
    qreal radius_;
    Mark mark_;
};
