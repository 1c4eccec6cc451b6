/*
 * Draws a round button with a progress arc and gives screen readers its value. Each change of the
 * draft runs follow, which announces the new value and starts a glide; the glide's steps set
 * shown_ and ask for a repaint. The arc therefore trails the draft for a moment, while the
 * accessible value is read from the draft directly. A click is merely signalled here, and what it
 * does is up to whoever connects to it.
 */
#include "DozudOru/talk/media/TalkUploadRing.h"

#include "DozudOru/talk/media/TalkDraftItem.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/ui/Animations.h"
#include "l10n/engine/SystemNumbers.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QEvent>
#include <QtCore/QVariantAnimation>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>
#include <cmath>

namespace talk_upload_ring {

const QColor shade(0, 0, 0, 140);

// The ring as a screen reader sees it: a button whose press cancels the
// attachment and whose value is how far the attachment has come.
class Accessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit Accessible(TalkUploadRing* ring) : QAccessibleWidget(ring, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? ring()->valueText() : QAccessibleWidget::text(kind);
    }
    // Assistive tools reach the value methods through this cast. The static_cast matters, since
    // the second base class has an address of its own within the object.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    // Handles the press that actionNames adds and leaves other actions to the base class. A
    // disabled ring ignores the press.
    void doAction(const QString& name) override
    {
        if (name != pressAction())
            QAccessibleWidget::doAction(name);
        else if (ring()->isEnabled())
            ring()->click();
    }

    // The value in whole percent, as it is read out; the user sets none.
    QVariant currentValue() const override { return int(std::lround(ring()->item()->progress() * 100)); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Holds because accessibleFor creates an Accessible for a TalkUploadRing alone.
    TalkUploadRing* ring() const { return static_cast<TalkUploadRing*>(widget()); }
};

// Qt offers objects of all kinds to an installed factory; null leaves the object to the others.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* ring = qobject_cast<TalkUploadRing*>(object))
        return new Accessible(ring);
    return nullptr;
}

}  // namespace talk_upload_ring

TalkUploadRing::TalkUploadRing(std::shared_ptr<TalkDraftItem> item, int size, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)), size_(size), shown_(item_->progress()),
      glide_(new QVariantAnimation(this))
{
    // The initialiser of a local static runs once, so the first ring installs the factory and
    // later ones do not add it again.
    static const bool installed = [] {
        QAccessible::installFactory(&talk_upload_ring::accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("talk.pending.ring"));
    setFixedSize(size + 2 * clickMargin, size + 2 * clickMargin);
    setCursor(Qt::PointingHandCursor);
    glide_->setEasingCurve(QEasingCurve::Linear);
    connect(glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        update();
    });
    connect(item_.get(), &TalkDraftItem::changed, this, &TalkUploadRing::follow);
    readTexts();
}

QString TalkUploadRing::valueText() const
{
    // A whole percentage as the desktop's locale writes one.
    return L10n::SystemNumbers().percent(item_->progress());
}

void TalkUploadRing::follow()
{
    const double target = item_->progress();
    // Where the arc is bound for: the end of a running glide, or else where it stands. A change
    // that leaves the progress alone, such as a new thumbnail, thus neither restarts the glide nor
    // announces anything.
    const double heading = glide_->state() == QAbstractAnimation::Running ? glide_->endValue().toDouble() : shown_;
    if (target == heading)
        return;
    // Announced once for each new target and not at every step of the glide, in whole percent:
    // 0.426 is told as 43.
    QAccessibleValueChangeEvent changed(this, int(std::lround(target * 100)));
    QAccessible::updateAccessibility(&changed);
    glide_->stop();
    const auto duration = Animations::duration(glideDuration);
    // With no duration there is nothing to animate, so the arc jumps to the target.
    if (duration.count() == 0) {
        shown_ = target;
        update();
        return;
    }
    // From where the arc stands, also when an earlier glide is under way.
    glide_->setStartValue(shown_);
    glide_->setEndValue(target);
    glide_->setDuration(int(duration.count()));
    glide_->start();
}

void TalkUploadRing::readTexts()
{
    setAccessibleName(L10n::Talk::uploadCancel());
}

void TalkUploadRing::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The accessible name is a copy of the translated text and has to be fetched again for the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
}

void TalkUploadRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(clickMargin, clickMargin, size_, size_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(talk_upload_ring::shade);
    painter.drawEllipse(disc);
    QPen arc(Qt::white, 2.5);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    const double fraction = std::clamp(shown_, leastFraction, 1.0);
    // Qt counts in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 starts at the
    // top and a negative span runs clockwise. A fraction of 0.5 spans -(0.5 * 360 * 16) = -2880,
    // half the circle.
    painter.drawArc(disc.adjusted(4, 4, -4, -4), 90 * 16, -int(std::lround(fraction * 360 * 16)));
    // On a disc of 40 the inset is 13.6 a side, which leaves a cross of 12.8.
    const double inset = size_ * 0.34;
    SymbolTable::paint(painter, disc.adjusted(inset, inset, -inset, -inset), u"xmark", Qt::white);
    // Reached with the keyboard, a ring round the disc, a gap away from it,
    // in the room that takes clicks.
    if (FocusRing::shown(*this)) {
        const qreal out = FocusRing::width + FocusRing::gap;
        const QRectF outer = disc.adjusted(-out, -out, out, out);
        FocusRing::paint(painter, outer, outer.height() / 2);
    }
}
