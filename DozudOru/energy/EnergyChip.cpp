/*
 * Draws the energy balance as a small button, adds a badge for a gain and opens the energy history
 * on a click. Changes of the model or the flight go to scheduleRefresh(), whose queued refresh()
 * settles visibility, badge and digit roll; paintEvent() draws from that state. geometry() is the
 * one source of positions for the size hint, the painting and the bolt's place reported to the
 * flight. A badge has two phases: badgeKey_ is set while its gain is shown, and leavingBadge_
 * keeps the text while it fades. endBadge() takes it from the first to the second.
 */
#include "DozudOru/energy/EnergyChip.h"

#include "DozudOru/app/AppData.h"

#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/generated/Energy.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

#include <algorithm>
#include <utility>

namespace energy_chip {

// geometry() measures and paintDigits() draws with this font; if they used different ones, the
// balance would not fit its rectangle.
QFont digitsFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
}
QFont badgeFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::Bold);
}

// The badge comes and goes on a spring of 0.35 s without overshoot; the
// balance's digits roll on the default ease.
constexpr SpringMotion badgeSpring{0.35, 1.0};
constexpr int rollMs = 350;

}  // namespace energy_chip

EnergyChip::EnergyChip(QWidget* parent)
    : QAbstractButton(parent),
      badgeTimer_(new QTimer(this)),
      bounce_(new QVariantAnimation(this)),
      badgeMotion_(new SpringValue(energy_chip::badgeSpring, 0, this)),
      digitsRoll_(new QVariantAnimation(this)),
      history_(new SheetHost(this))
{
    setObjectName(QStringLiteral("energy.chip"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badgeTimer_->setSingleShot(true);
    badgeTimer_->setInterval(badgeMs);
    connect(badgeTimer_, &QTimer::timeout, this, &EnergyChip::endBadge);
    bounce_->setDuration(320);
    // The bolt is largest 0.4 of the way through 320 ms, that is after 128 ms, and ends at its
    // normal size.
    bounce_->setKeyValueAt(0, 1.0);
    bounce_->setKeyValueAt(0.4, 1.35);
    bounce_->setKeyValueAt(1, 1.0);
    connect(bounce_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(badgeMotion_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
    // The spring also lands after a badge has come in; the target test tells the two apart.
    connect(badgeMotion_, &SpringValue::landed, this, [this] {
        // A badge that has left gives its room back.
        if (!leavingBadge_.isEmpty() && badgeMotion_->target() <= 0) {
            leavingBadge_.clear();
            updateGeometry();
            update();
        }
    });
    digitsRoll_->setDuration(energy_chip::rollMs);
    // The animated value is the progress of the roll, not a balance, so one setup serves every
    // pair of numbers.
    digitsRoll_->setStartValue(0.0);
    digitsRoll_->setEndValue(1.0);
    digitsRoll_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(digitsRoll_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(digitsRoll_, &QVariantAnimation::finished, this, [this] {
        rolledFrom_.reset();
        update();
    });

    // Hidden until a balance is known, so that no layout measures an empty
    // chip (and loads its fonts) in the meantime; its first refresh finds
    // the balance, if any, on the next turn.
    hide();
    scheduleRefresh();

    history_->setObjectName(QStringLiteral("energy.sheet.history"));
    history_->setWriteBack([this] { showsHistory_ = false; });
    // The history view needs the data object, so a click before an environment is set does
    // nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!data_)
            return;
        showsHistory_ = true;
        history_->present(QStringLiteral("history"), [this]() -> QWidget* {
            return EnergyHistoryView::sheet(*data_, energy_, [this] {
                showsHistory_ = false;
                history_->present(QString(), {});
            });
        });
    });
}

// Old connections are cut before the pointers are replaced. Otherwise the former model and flight
// would go on refreshing this chip, and setting the same environment twice would connect it twice.
// Once this has run, refresh() no longer searches the parents.
void EnergyChip::setEnvironment(const EnergyEnvironment& environment)
{
    hasEnvironment_ = true;
    if (energy_)
        disconnect(energy_, nullptr, this, nullptr);
    if (flight_)
        disconnect(flight_, nullptr, this, nullptr);
    data_ = environment.data;
    energy_ = environment.energy;
    flight_ = environment.flight;
    if (energy_)
        connect(energy_, &EnergyModel::changed, this, &EnergyChip::scheduleRefresh);
    if (flight_) {
        connect(flight_, &EnergyFlight::changed, this, &EnergyChip::scheduleRefresh);
        connect(flight_, &EnergyFlight::landedChanged, this, [this] {
            if (Animations::enabled())
                bounce_->start();
        });
    }
    reportTarget();
    scheduleRefresh();
}

// Places bolt, digits and badge from left to right. With `s` at 8, `xs` at 4 and digits 18 high,
// the chip is max(18 + 8, 28) = 28 high, the bolt sits at (8, 5) and the digits start at 8 + 18 +
// 4 = 30. Digits 30 wide then give a total width of 30 + 31 + 8 = 69 without a badge.
EnergyChip::Geometry EnergyChip::geometry() const
{
    using namespace energy_chip;
    const int gap = int(Theme::Space::xs);
    const int pad = int(Theme::Space::s);
    const QFontMetrics digits(digitsFont());
    const int height = std::max(digits.height() + 2 * int(Theme::Space::xs), 28);
    const int boltSide = digits.height();
    Geometry g;
    int x = pad;
    g.bolt = QRect(x, (height - boltSide) / 2, boltSide, boltSide);
    x += boltSide + gap;
    const QString balance = energy_ && energy_->balance() ? QString::number(*energy_->balance()) : QString();
    g.digits = QRect(x, 0, digits.horizontalAdvance(balance) + 1, height);
    x += g.digits.width();
    const QString badgeShown = drawnBadgeText();
    if (!badgeShown.isEmpty()) {
        const QFontMetrics badge(badgeFont());
        x += gap;
        const QSize size(badge.horizontalAdvance(badgeShown) + 2 * 6, badge.height() + 2);
        g.badge = QRect(QPoint(x, (height - size.height()) / 2), size);
        x += size.width();
    }
    g.size = QSize(x + pad, height);
    return g;
}

QString EnergyChip::badgeText() const
{
    return energy_ && energy_->gain() ? QStringLiteral("+") + QString::number(energy_->gain()->amount) : QString();
}

// While it fades, the badge draws its saved text, because endBadge() has already told the model to
// clear the gain. The badge's width is measured from this same text.
QString EnergyChip::drawnBadgeText() const
{
    return badgeKey_ ? badgeText() : leavingBadge_;
}

QSize EnergyChip::sizeHint() const
{
    return geometry().size;
}

// Window coordinates let the flight aim at the bolt without knowing the chip's parents.
QRectF EnergyChip::boltInWindow() const
{
    const QRect bolt = geometry().bolt;
    return QRectF(mapTo(window(), bolt.topLeft()), QSizeF(bolt.size()));
}

// Changes of the balance, the gain and the flight arrive in bursts (a gain
// and the sparks it starts): the chip settles once they are all in.
void EnergyChip::scheduleRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // A zero timer fires once control is back in the event loop, so several changes in one turn
    // give one refresh. The flag is cleared before refresh(), so that a change made during it can
    // queue another.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

void EnergyChip::refresh()
{
    // A chip that was given no environment looks for one above it, and tries again on each refresh
    // until it finds one with an energy model.
    if (!hasEnvironment_) {
        const EnergyEnvironment found = EnergyEnvironment::find(parentWidget());
        if (found.energy)
            setEnvironment(found);
    }
    const bool known = energy_ && energy_->balance();
    // Visibility is settled first, because the badge test below asks isVisible(), which is also
    // false when a parent is hidden.
    setVisible(known);
    if (!known)
        return;
    const auto& gain = energy_->gain();
    const bool inTheAir = flight_ && flight_->flight();
    // A gain waits while a flight is in the air, so its badge appears after the flight is over.
    const bool wantsBadge = gain && !inTheAir && isVisible();
    // `gain->at` is read only when wantsBadge is true, which means that a gain exists.
    if (badgeKey_ && (!wantsBadge || *badgeKey_ != gain->at)) {
        // The badge leaves before its time: it takes the gain with it.
        endBadge();
        // Going on would be wrong here: with badgeKey_ now empty, the next block could read a gain
        // that endBadge() has just had cleared.
        return;
    }
    // The gain's `at` serves as the badge's identity, so repeated refreshes for the same gain
    // neither restart the timer nor the spring.
    if (wantsBadge && !badgeKey_) {
        badgeKey_ = gain->at;
        badgeTimer_->start();
        leavingBadge_.clear();
        badgeMotion_->moveTo(1, Animations::enabled());
    }
    followBalance();
    setAccessibleName(L10n::Energy::balance(QString::number(*energy_->balance())));
    // Past the checks above, a set badgeKey_ implies a present gain, so its amount can be read.
    setAccessibleDescription(badgeKey_ ? L10n::Energy::gained(QString::number(gain->amount)) : QString());
    updateGeometry();
    update();
}

// A new balance rolls in over the one shown, on screen and with motion on.
void EnergyChip::followBalance()
{
    const std::optional<qint64> balance = energy_ ? energy_->balance() : std::nullopt;
    if (balance == shownBalance_)
        return;
    const std::optional<qint64> before = std::exchange(shownBalance_, balance);
    // The first known balance has nothing to roll from and appears at once. An interrupted
    // animation does not emit finished(), so rolledFrom_ has to be cleared here by hand.
    if (!before || !balance || !isVisible() || !Animations::enabled()) {
        digitsRoll_->stop();
        rolledFrom_.reset();
        return;
    }
    // Going from 120 to 150 leaves 150 in shownBalance_ and 120 here.
    rolledFrom_ = before;
    // start() does nothing on a running animation, so it is stopped first; a change in mid-roll
    // begins a new roll from the balance before it.
    digitsRoll_->stop();
    digitsRoll_->start();
}

// Reached from the timer, from refresh() and from hideEvent(). The text must be saved before the
// gain is cleared, because badgeText() reads it from the model.
void EnergyChip::endBadge()
{
    badgeTimer_->stop();
    // The badge fades out with its text where it stood; hidden, it is gone at once.
    const bool animate = badgeKey_ && isVisible() && Animations::enabled();
    leavingBadge_ = animate ? badgeText() : QString();
    badgeMotion_->moveTo(0, animate);
    badgeKey_.reset();
    if (energy_)
        energy_->clearGain();
    updateGeometry();
    update();
}

// A hidden chip reports nothing, so it cannot overwrite the target of one that is on screen.
void EnergyChip::reportTarget()
{
    if (flight_ && isVisible())
        flight_->setTarget(boltInWindow());
}

void EnergyChip::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    reportTarget();
    scheduleRefresh();
}

void EnergyChip::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // A hidden chip is no place to land; another chip on screen says where.
    if (flight_ && flight_->target() == boltInWindow())
        flight_->setTarget(std::nullopt);
    // By now the chip no longer counts as visible, so the badge goes without a fade and its gain
    // is cleared.
    if (badgeKey_)
        endBadge();
}

void EnergyChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    reportTarget();
}

void EnergyChip::moveEvent(QMoveEvent* event)
{
    QAbstractButton::moveEvent(event);
    reportTarget();
}

void EnergyChip::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The accessible name and description are translated texts set in refresh(), so a new language
    // needs them set again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void EnergyChip::paintEvent(QPaintEvent*)
{
    using namespace energy_chip;
    if (!energy_ || !energy_->balance())
        return;
    // The chip moves with the layouts around it, which tell it nothing.
    reportTarget();
    const Geometry g = geometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window's attribute is set when the focus was moved by keyboard, so a chip focused by a
    // click gets no ring.
    const bool keyFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (underMouse() || keyFocus) {
        QColor hover = Theme::textMuted().current();
        hover.setAlphaF(keyFocus ? 0.18 : 0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }
    const double scale = bounce_->state() == QAbstractAnimation::Running ? bounce_->currentValue().toDouble() : 1.0;
    painter.save();
    // The origin moves to the bolt's centre so that the bounce grows it evenly in place instead of
    // pushing it to the lower right.
    painter.translate(QRectF(g.bolt).center());
    painter.scale(scale, scale);
    const QPixmap bolt = SymbolTable::pixmap(u"bolt.fill", g.bolt.height(), Theme::primary().current(), devicePixelRatioF());
    painter.drawPixmap(QRectF(-g.bolt.width() / 2.0, -g.bolt.height() / 2.0, g.bolt.width(), g.bolt.height()), bolt,
                       bolt.rect());
    painter.restore();
    paintDigits(painter, g.digits);
    if (!g.badge.isEmpty())
        paintBadge(painter, g.badge);
    if (keyFocus)
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
}

// The balance; while it rolls, the old digits leave upwards (downwards for a
// lower balance) fading, and the new ones come in from the other side.
void EnergyChip::paintDigits(QPainter& painter, const QRect& digits) const
{
    painter.setFont(energy_chip::digitsFont());
    painter.setPen(Theme::text().current());
    const QString now = QString::number(*energy_->balance());
    if (!rolledFrom_ || digitsRoll_->state() != QAbstractAnimation::Running) {
        painter.drawText(digits, Qt::AlignLeft | Qt::AlignVCenter, now);
        return;
    }
    const double progress = digitsRoll_->currentValue().toDouble();
    // For a rise with a font height of 18, travel is -9. At progress 0.25 the old digits stand
    // 2.25 higher at opacity 0.75, and the new ones 6.75 below their place at 0.25. A lower
    // balance flips the sign.
    const double travel = painter.fontMetrics().height() / 2.0 * (*energy_->balance() >= *rolledFrom_ ? -1 : 1);
    // The rectangle was measured for the new balance; going from 100 to 99, the old number needs
    // more room or it would be cut.
    const QRectF area(digits.left(), digits.top(), std::max(digits.width(), painter.fontMetrics().horizontalAdvance(
                                                                               QString::number(*rolledFrom_)) + 1),
                      digits.height());
    painter.save();
    painter.setOpacity(1 - progress);
    painter.drawText(area.translated(0, travel * progress), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(*rolledFrom_));
    painter.setOpacity(progress);
    painter.drawText(area.translated(0, -travel * (1 - progress)), Qt::AlignLeft | Qt::AlignVCenter, now);
    painter.restore();
}

// The badge, scaled about its centre and faded by how far it is present.
void EnergyChip::paintBadge(QPainter& painter, const QRect& badge) const
{
    const double presence = badgeMotion_->at();
    if (presence <= 0)
        return;
    painter.save();
    painter.translate(QRectF(badge).center());
    // The lower bound keeps the scale above zero, where the transform could not be inverted.
    const double scale = std::max(presence, 0.00001);
    painter.scale(scale, scale);
    // The opacity is capped at 1, while the scale follows the spring's value as it is.
    painter.setOpacity(std::min(presence, 1.0));
    const QRectF shape(-badge.width() / 2.0, -badge.height() / 2.0, badge.width(), badge.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::primary().current());
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setFont(energy_chip::badgeFont());
    painter.setPen(Theme::primaryForeground().current());
    painter.drawText(shape, Qt::AlignCenter, drawnBadgeText());
    painter.restore();
}
