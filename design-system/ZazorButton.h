#pragma once

#include "design-system/ZazorButtonStyle.h"

#include <QtWidgets/QPushButton>

class QVariantAnimation;

// A push button drawn in the application's button style. Its enabled state
// is the widget's own, so a disabled ancestor disables its look too. An
// optional symbol of SymbolTable stands before the text in the label's
// colour. The label is in the widget's font: the style's, unless set.
class ZazorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ZazorButton(ZazorButtonStyle::Kind kind, const QString& text = {},
                         QWidget* parent = nullptr);

    ZazorButtonStyle::Kind kind() const { return style_.kind(); }
    void setKind(ZazorButtonStyle::Kind kind);

    QString symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);

    // The opacity the button is drawn at right now, pressed animation
    // included.
    qreal displayedOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followPressedState();

    ZazorButtonStyle style_;
    QString symbol_;
    QVariantAnimation* pressAnimation_;
    qreal pressOpacity_ = 1.0;
    bool keyboardFocus_ = false;
};
