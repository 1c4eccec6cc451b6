#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

class QPainter;

// The mascot's square tile in the headers of the kit's sheets: the world's
// pixel mascot, stretched to `mascot` with its pixels kept sharp, in the
// middle of a deep blue rounded square (the plain square without the
// world's atlas), with sleeping marks sticking out past its top trailing
// corner or a bell above its top trailing side. Screen readers pass it by.
class MascotTile : public QWidget {
    Q_OBJECT
public:
    enum class Mark { none, sleeping, bell };

    MascotTile(int side, qreal radius, QSizeF mascot, Mark mark, QWidget* parent = nullptr);

    Mark mark() const { return mark_; }
    // The tile's fill, the same in both appearances.
    static QColor fill();
    // The room the marks take beyond the square: the widget is that much
    // larger, the square at its bottom leading corner.
    QMargins overhang() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    qreal radius_;
    QSizeF mascot_;
    Mark mark_;
};
