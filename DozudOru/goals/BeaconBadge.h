#pragma once

#include <QtWidgets/QWidget>

// A goal's beacon: the "scope" symbol on a 40-point square whose tint grows
// with the goal's progress and glows once it is complete or reached.
class BeaconBadge : public QWidget {
    Q_OBJECT
public:
    explicit BeaconBadge(int stage, QWidget* parent = nullptr);

    int stage() const { return stage_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The glow's colour follows the appearance.
    void refreshGlow();

    int stage_;
};
