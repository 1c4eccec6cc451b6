#pragma once

#include "design-system/DynamicColor.h"
#include "design-system/ui/SpringMotion.h"

#include <QtWidgets/QAbstractButton>

class SpringValue;

// The invitation link's borderless copy button: one symbol centred in a
// 32-point frame that changes by a replace transition, the old symbol
// shrinking and fading out as the new one grows and fades in, carried on
// the spring the change names.
class InviteCopyButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int frame = 32;
    static constexpr int symbolSide = 16;

    explicit InviteCopyButton(QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    // Shows `symbol` in `colour`; a change of symbol is animated on `spring`
    // unless motion is reduced.
    void setSymbol(const QString& symbol, const DynamicColor& colour, SpringMotion spring);

    QSize sizeHint() const override { return {frame, frame}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintSymbol(QPainter& painter, const QString& name, const DynamicColor& colour, double shown) const;

    QString symbol_;
    DynamicColor colour_;
    QString leaving_;
    DynamicColor leavingColour_;
    SpringValue* replace_ = nullptr;
};
