#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>

// The label of a result card's menus: a symbol, a one-line text and a small
// chevron, all in one tint, on a rounded fill of that tint at low opacity.
// Given a menu it opens it from its whole area.
class TintPill : public QToolButton {
    Q_OBJECT
public:
    TintPill(const QString& symbol, const QString& text, QColor tint, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString symbol_;
    QColor tint_;
};
