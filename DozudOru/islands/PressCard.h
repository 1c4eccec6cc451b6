#pragma once

#include "DozudOru/islands/PressButton.h"
#include "design-system/DynamicColor.h"

#include <optional>

// A kit button drawn as a card: its label lies on a rounded fill, outlined
// when a border colour is given, and the whole card shrinks and dims while
// held. While the keyboard ring shows, the fill draws in so that the ring
// stays apart from it.
class PressCard : public PressButton {
    Q_OBJECT
public:
    PressCard(const DynamicColor& fill, std::optional<DynamicColor> border, qreal radius,
              std::function<void()> action = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor fill_;
    std::optional<DynamicColor> border_;
    qreal radius_;
};
