#pragma once

#include "design-system/ui/FocusRingOverlay.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

class DynamicColor;
class PressStyle;

// The button of the islands kit: its whole frame is the tap target, it
// shrinks and dims while held (PressStyle), and a press goes through only
// when the press guard admits it; then it plays the haptic tap and runs its
// action (PressFeel). The label is a widget laid over the whole button
// (mouse events pass through it), or whatever a subclass paints; the focus
// ring, once Tab reaches it, stands over both.
class PressButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PressButton(std::function<void()> action = {}, QWidget* parent = nullptr);

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // Lays the label over the button; the button takes ownership.
    void setLabel(QWidget* label);
    QWidget* label() const { return label_; }
    PressStyle* pressStyle() const { return style_; }
    // The shape the ring follows: the button's edge with the kit's corners
    // unless set.
    void setRingShape(FocusRingOverlay::Shape shape);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Whether the keyboard focus ring shows (focus that came from Tab); a
    // subclass that paints a fill draws it in while it does.
    bool showsFocusRing() const;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> action_;
    QWidget* label_ = nullptr;
    PressStyle* style_;
    FocusRingOverlay* ring_;
};

// A kit button around a label widget.
PressButton* pressButton(std::function<void()> action, QWidget* label, QWidget* parent = nullptr);
// A kit button whose label is one line of `text` in this font and colour;
// the text is also its accessible name.
PressButton* pressText(const QString& text, const QFont& font, const DynamicColor& color, std::function<void()> action,
                       QWidget* parent = nullptr);
