#pragma once

#include "design-system/DynamicColor.h"

#include <QtWidgets/QPushButton>

#include <optional>

// A round button on a dark stage (the call screen, the media viewers): a
// symbol on a circle, or a label on a capsule as wide as the label.
// Normally white on faint white; highlighted dark on white; or a fill and
// ink of its own (red for hanging up, green for answering, the accent for a
// player). It declares its fill and keeps its ink in the palette, so that
// checks of its label know both.
class TalkCallRoundButton : public QPushButton {
    Q_OBJECT
public:
    // A circle (or capsule) of this fixed size showing a symbol.
    TalkCallRoundButton(const QString& objectName, QSize size, QWidget* parent = nullptr);
    // A capsule showing `text`, sized to it.
    TalkCallRoundButton(const QString& objectName, const QString& text, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setHighlighted(bool highlighted);
    // The fill and the symbol's or label's colour; they follow the appearance.
    void setFill(const DynamicColor& fill, const DynamicColor& ink = white());

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static DynamicColor white();
    // A token as the dark stage shows it in either appearance: its light
    // appearance's colour, on which white stands out.
    static DynamicColor onStage(const DynamicColor& token);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setUp(const QString& objectName);
    DynamicColor fill() const;
    DynamicColor ink() const;
    void declareColours();

    std::optional<QSize> size_;
    QString symbol_;
    bool highlighted_ = false;
    // The focus ring shows for focus that came from the keyboard.
    bool keyboardFocus_ = false;
    std::optional<DynamicColor> fill_;
    std::optional<DynamicColor> ink_;
};
