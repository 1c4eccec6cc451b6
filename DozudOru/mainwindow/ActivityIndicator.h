#pragma once

#include <QtWidgets/QWidget>

class QVariantAnimation;

// The indeterminate progress indicator of the main window's screens: an arc
// in the muted text colour that turns while the indicator is visible. With
// animations switched off it stands still.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* spin_;
    qreal angle_ = 0;
};
