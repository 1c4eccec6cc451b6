#include "DozudOru/islands/PressButton.h"

#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/main/Haptics.h"
#include "design-system/Theme.h"
#include "design-system/ui/FocusRingOverlay.h"
#include "platform/clock/Clock.h"

#include <QtWidgets/QHBoxLayout>

PressButton::PressButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), action_(std::move(action)), style_(new PressStyle(this)),
      ring_(FocusRingOverlay::attach(this, Theme::Radius::control / 2 + 1))
{
    setGraphicsEffect(style_);
    setCursor(Qt::PointingHandCursor);
    // Keyboard focus only, so that the focus ring means the keyboard.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::pressed, this, [this] { style_->setPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { style_->setPressed(false); });
    connect(this, &QAbstractButton::clicked, this, &PressButton::press);
}

void PressButton::setLabel(QWidget* label)
{
    delete layout();
    delete label_;
    label_ = label;
    if (!label)
        return;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    updateGeometry();
}

QSize PressButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(24, 24);
}

QSize PressButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : sizeHint();
}

void PressButton::paintEvent(QPaintEvent*)
{
    // The label or the subclass draws the button, the ring stands over it.
}

void PressButton::setRingShape(FocusRingOverlay::Shape shape)
{
    ring_->setShape(std::move(shape));
}

void PressButton::press()
{
    if (!PressGuard::admits(PressGuard::clock().now()))
        return;
    Haptics::tap();
    if (action_)
        action_();
}

PressButton* pressButton(std::function<void()> action, QWidget* label, QWidget* parent)
{
    auto* button = new PressButton(std::move(action), parent);
    button->setLabel(label);
    return button;
}
