#pragma once

#include <QtWidgets/QAbstractButton>

#include <functional>

// A round swatch of a floor or wall tone: a 32-point disc of the tone's
// colour, ringed in the primary colour when it is the room's current tone
// and in the border colour otherwise. Spoken as the tone's name.
class RoomToneSwatch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 32;

    // `color` is asked at every paint, so the swatch follows the appearance.
    RoomToneSwatch(const QString& objectName, const QString& name, std::function<QColor()> color,
                   QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor()> color_;
    bool current_ = false;
};
