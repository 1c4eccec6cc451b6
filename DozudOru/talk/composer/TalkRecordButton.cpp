/*
 * Turns mouse, keyboard and screen reader input into calls on the recording controller, which
 * holds the recording state. refresh() copies the mode and the locked state into the button; the
 * mouse gesture works from those copies, while activate(), startLocked() and the painted symbol
 * ask the controller at that moment. A press refreshes first, then reports a drag of zero; moves
 * report the offset from the press, and the release ends the gesture. Whoever changes the
 * controller's state must have refresh() called for the accessible texts to follow.
 */
#include "DozudOru/talk/composer/TalkRecordButton.h"

#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

namespace talk_record_button {

// The button as a screen reader sees it: a push button whose press is the
// default action and whose named action records without holding anything.
class Accessible : public QAccessibleWidget {
public:
    explicit Accessible(TalkRecordButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        // The second name follows the current mode, so the list differs between voice and video.
        // The base class adds its own actions, such as taking the focus.
        return QStringList{pressAction(), button()->lockedActionName()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Names are compared with what the button answers now; one that matches neither goes to
        // the base class.
        if (name == pressAction())
            button()->activate();
        else if (name == button()->lockedActionName())
            button()->startLocked();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TalkRecordButton* button() const { return static_cast<TalkRecordButton*>(widget()); }
};

// Qt asks each installed factory by class name; null lets it go on to the others. The name check
// is what makes the cast valid.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("TalkRecordButton") && object && object->isWidgetType())
        return new Accessible(static_cast<TalkRecordButton*>(object));
    return nullptr;
}

}  // namespace talk_record_button

TalkRecordButton::TalkRecordButton(TalkRecordingController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    // A function's static is initialised once, so the factory is installed with the first button
    // and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&talk_record_button::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("talk.record"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
    refresh();
}

QString TalkRecordButton::symbol() const
{
    if (controller_.lockedRecording())
        return "paperplane.fill"_sym;
    return controller_.effectiveVideo() ? "video.fill"_sym : "mic"_sym;
}

void TalkRecordButton::refresh()
{
    // What a press does is decided by the button as it is drawn now.
    video_ = controller_.effectiveVideo();
    lockedRecording_ = controller_.lockedRecording();
    // The locked state wins over the mode: a locked video recording is announced as "send",
    // matching the paper plane that symbol() gives.
    setAccessibleName(lockedRecording_ ? L10n::Talk::send() : video_ ? L10n::Talk::videoNote() : L10n::Talk::voice());
    setAccessibleDescription(L10n::Talk::recordGestureHint());
    setToolTip(L10n::Talk::recordGestureHint());
    update();
}

void TalkRecordButton::activate()
{
    controller_.accessibilityActivate(controller_.lockedRecording());
}

void TalkRecordButton::startLocked()
{
    controller_.startLockedRecording(controller_.effectiveVideo());
}

QString TalkRecordButton::lockedActionName() const
{
    return controller_.effectiveVideo() ? L10n::Talk::videoNoteRecording() : L10n::Talk::voiceRecording();
}

void TalkRecordButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Theme::surface().current();
    if (controller_.recording()) {
        fill = Theme::accent().current();
        fill.setAlphaF(0.25f);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // One point in from each edge leaves a circle of 42 in the box of 44, so its smoothed rim is
    // not cut off.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    // A square of 20 in the middle: in a box of 44 it runs from 12 to 32.
    const QRectF glyph(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
    SymbolTable::paint(painter, glyph, symbol(), Theme::text().current());
}

void TalkRecordButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Takes the mode and locked state at the moment of the press, for the moves and the release
    // that follow.
    refresh();
    // Kept in global coordinates, so the offsets stay right even if the button itself moves during
    // the gesture.
    pressAt_ = event->globalPosition().toPoint();
    controller_.dragChanged(QPointF(0, 0), video_);
}

void TalkRecordButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Up and left are negative: from a press at (300, 500) to (300, 440) the offset is (0, -60).
    controller_.dragChanged(QPointF(event->globalPosition().toPoint() - pressAt_), video_);
}

void TalkRecordButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Passes the locked state as last refreshed, not as the controller has it now, so a recording
    // locked during this gesture can be told from one that was locked before the press.
    controller_.dragEnded(lockedRecording_);
}

void TalkRecordButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}
