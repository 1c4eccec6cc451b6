#pragma once

#include "design-system/DynamicColor.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <optional>

// An indeterminate progress indicator: an arc turning in the muted text
// colour, or the tint it is given. With animations off it stands still.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(int diameter = 20, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setTint(const DynamicColor& tint);

    // A spinner centred in a widget that takes all the room it is given,
    // turning in `tint` when one is given.
    static QWidget* centred(QWidget* parent = nullptr, int diameter = 20,
                            const std::optional<DynamicColor>& tint = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter_;
    int angle_ = 0;
    std::optional<DynamicColor> tint_;
    QTimer timer_;
};
