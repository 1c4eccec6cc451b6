#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVariantAnimation;

// The sea map of the boat trip: a square of sky-coloured sea with wave
// streaks, a marker button per island ("boat.island.<index>") at its spot
// and the sailboat above the island it stands at.
class BoatMap : public QWidget {
    Q_OBJECT
public:
    BoatMap(QList<Space> spaces, int current, std::function<void(int)> onTap, QWidget* parent = nullptr);

    QPushButton* marker(int index) const { return markers_.value(index); }
    // Disables every marker but keeps the current one disabled too.
    void setSailing(bool sailing);
    // Moves the boat to an island, animated or at once.
    void moveBoat(int index, bool animated);
    // The boat's spot in the unit square.
    QPointF boatSpot() const { return boat_; }
    QLabel* boatGlyph() const { return boatGlyph_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(360, 360); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF square() const;
    void placeMarkers();
    void placeBoat();

    QList<Space> spaces_;
    int current_;
    QList<QPushButton*> markers_;
    QPointF boat_;
    QVariantAnimation* voyage_;
    QLabel* boatGlyph_ = nullptr;
};
