/*
 * Builds a button whose look comes from a child label or a subclass, while this code supplies the
 * input, the size and the action. PressFeel::give runs in the constructor before the click handler
 * here is connected, so the haptic tap comes before the action. The size follows the label's
 * layout while there is one.
 */
#include "DozudOru/islands/PressButton.h"

#include "DozudOru/islands/PressFeel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/ui/FocusRingOverlay.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

PressButton::PressButton(std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), action_(std::move(action)), style_(PressFeel::give(this)),
      ring_(FocusRingOverlay::attach(this, Theme::Radius::control / 2 + 1))
{
    setCursor(Qt::PointingHandCursor);
    // Keyboard focus only, so that the focus ring means the keyboard.
    setFocusPolicy(Qt::TabFocus);
    // The action is read at the click, so one set later needs no new connection; with an empty one
    // the handler does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

void PressButton::setLabel(QWidget* label)
{
    // The old layout goes first: Qt lets a widget have only one, and a second would not be
    // installed. A null label leaves none, and the size hint falls back to 24 by 24.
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

bool PressButton::showsFocusRing() const
{
    return FocusRing::shown(*this);
}

void PressButton::paintEvent(QPaintEvent*)
{
    // The label or the subclass draws the button, the ring stands over it.
}

void PressButton::setRingShape(FocusRingOverlay::Shape shape)
{
    ring_->setShape(std::move(shape));
}

PressButton* pressButton(std::function<void()> action, QWidget* label, QWidget* parent)
{
    auto* button = new PressButton(std::move(action), parent);
    button->setLabel(label);
    return button;
}

PressButton* pressText(const QString& text, const QFont& font, const DynamicColor& color, std::function<void()> action,
                       QWidget* parent)
{
    auto* label = new QLabel(text);
    ThemedText::apply(label, font, color);
    PressButton* button = pressButton(std::move(action), label, parent);
    button->setAccessibleName(text);
    return button;
}
