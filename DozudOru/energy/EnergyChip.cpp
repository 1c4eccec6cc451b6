#include "DozudOru/energy/EnergyChip.h"

#include "DozudOru/app/AppData.h"

#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Energy.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

namespace energy_chip {

QFont digitsFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
}
QFont badgeFont()
{
    return TypeScale::font(TypeScale::Style::caption, QFont::Bold);
}

}  // namespace energy_chip

EnergyChip::EnergyChip(QWidget* parent)
    : QAbstractButton(parent),
      badgeTimer_(new QTimer(this)),
      bounce_(new QVariantAnimation(this)),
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
    bounce_->setKeyValueAt(0, 1.0);
    bounce_->setKeyValueAt(0.4, 1.35);
    bounce_->setKeyValueAt(1, 1.0);
    connect(bounce_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    // Hidden until a balance is known, so that no layout measures an empty
    // chip (and loads its fonts) in the meantime; its first refresh finds
    // the balance, if any, on the next turn.
    hide();
    scheduleRefresh();

    history_->setObjectName(QStringLiteral("energy.sheet.history"));
    history_->setWriteBack([this] { showsHistory_ = false; });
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
    if (badgeKey_) {
        const QFontMetrics badge(badgeFont());
        x += gap;
        const QSize size(badge.horizontalAdvance(badgeText()) + 2 * 6, badge.height() + 2);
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

QSize EnergyChip::sizeHint() const
{
    return geometry().size;
}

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
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

void EnergyChip::refresh()
{
    if (!hasEnvironment_) {
        const EnergyEnvironment found = EnergyEnvironment::find(parentWidget());
        if (found.energy)
            setEnvironment(found);
    }
    const bool known = energy_ && energy_->balance();
    setVisible(known);
    if (!known)
        return;
    const auto& gain = energy_->gain();
    const bool inTheAir = flight_ && flight_->flight();
    const bool wantsBadge = gain && !inTheAir && isVisible();
    if (badgeKey_ && (!wantsBadge || *badgeKey_ != gain->at)) {
        // The badge leaves before its time: it takes the gain with it.
        endBadge();
        return;
    }
    if (wantsBadge && !badgeKey_) {
        badgeKey_ = gain->at;
        badgeTimer_->start();
    }
    setAccessibleName(L10n::Energy::balance(QString::number(*energy_->balance())));
    setAccessibleDescription(badgeKey_ ? L10n::Energy::gained(QString::number(gain->amount)) : QString());
    updateGeometry();
    update();
}

void EnergyChip::endBadge()
{
    badgeTimer_->stop();
    badgeKey_.reset();
    if (energy_)
        energy_->clearGain();
    updateGeometry();
    update();
}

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
    painter.translate(QRectF(g.bolt).center());
    painter.scale(scale, scale);
    const QPixmap bolt = SymbolTable::pixmap(u"bolt.fill", g.bolt.height(), Theme::primary().current(), devicePixelRatioF());
    painter.drawPixmap(QRectF(-g.bolt.width() / 2.0, -g.bolt.height() / 2.0, g.bolt.width(), g.bolt.height()), bolt,
                       bolt.rect());
    painter.restore();
    painter.setFont(digitsFont());
    painter.setPen(Theme::text().current());
    painter.drawText(g.digits, Qt::AlignLeft | Qt::AlignVCenter, QString::number(*energy_->balance()));
    if (badgeKey_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::primary().current());
        painter.drawRoundedRect(g.badge, g.badge.height() / 2.0, g.badge.height() / 2.0);
        painter.setFont(badgeFont());
        painter.setPen(Theme::primaryForeground().current());
        painter.drawText(g.badge, Qt::AlignCenter, badgeText());
    }
}
