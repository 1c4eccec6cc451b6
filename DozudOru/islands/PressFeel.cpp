#include "DozudOru/islands/PressFeel.h"

#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/main/Haptics.h"
#include "platform/clock/Clock.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>

namespace press_feel {

// Lets a held button go without a click when the guard ignores the press:
// the release stops at the button, which is no longer down, and its look
// springs back.
class Guard : public QObject {
public:
    Guard(QAbstractButton* button, PressStyle* style) : QObject(button), button_(button), style_(style)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event's kind first: while the button is being destroyed it
        // still sends its filter events (a hide, a leave) but is no longer a
        // button to ask.
        if (watched == button_ && releases(event) && button_->isDown()
            && !PressGuard::admits(PressGuard::clock().now())) {
            button_->setDown(false);
            style_->setPressed(false);
            return true;
        }
        return false;
    }

private:
    static bool releases(QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonRelease)
            return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            return key->key() == Qt::Key_Space && !key->isAutoRepeat();
        }
        return false;
    }

    QAbstractButton* button_;
    PressStyle* style_;
};

}  // namespace press_feel

PressStyle* PressFeel::give(QAbstractButton* button)
{
    auto* style = new PressStyle(button);
    button->setGraphicsEffect(style);
    QObject::connect(button, &QAbstractButton::pressed, style, [style] { style->setPressed(true); });
    QObject::connect(button, &QAbstractButton::released, style, [style] { style->setPressed(false); });
    new press_feel::Guard(button, style);
    QObject::connect(button, &QAbstractButton::clicked, button, [] { Haptics::tap(); });
    return style;
}
