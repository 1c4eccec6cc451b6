#pragma once

#include "design-system/ui/RoundedFill.h"

class QLabel;
class RoomBarButton;

// The capsule that opens furnishing over a room: the brush symbol and
// "Furnish", or, over the island world where the back bar takes the space,
// the symbol alone in a square.
class RoomFurnishButton : public RoundedFill {
    Q_OBJECT
public:
    RoomFurnishButton(bool symbolOnly, QWidget* parent = nullptr);

    RoomBarButton* button() const { return button_; }

Q_SIGNALS:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    RoomBarButton* button_;
    QLabel* text_ = nullptr;
};
