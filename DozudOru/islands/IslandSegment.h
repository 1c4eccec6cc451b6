#pragma once

#include "DozudOru/islands/PressButton.h"

#include <QtGui/QFont>

class SpringValue;

// A segment of the islands list's filter: its title in the footnote font,
// semibold while it is the chosen filter, on a rounded plate of the text
// colour that springs in when chosen. A title too long for the segment
// first shrinks, down to 70 % of its size, and only then ends in an
// ellipsis. Being chosen is the owner's to decide; a press runs the action.
class IslandSegment : public PressButton {
    Q_OBJECT
public:
    IslandSegment(const QString& title, bool picked, std::function<void()> action, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    bool isPicked() const { return isChecked(); }
    void setPicked(bool picked) { setChecked(picked); }
    // How far the segment draws chosen: 0 not at all, 1 wholly.
    double pickedLook() const;

    // The font the title is drawn in at the segment's width, and the title
    // as drawn (elided only once shrinking is not enough).
    QFont shownFont() const;
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QFont font() const;
    QRectF labelRect() const;

    QString title_;
    SpringValue* spring_;
};
