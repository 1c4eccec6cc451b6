/*
 * Builds a row with a pressable pill of two text lines at one end and the energy chip's pill at
 * the other. The constructor creates the labels empty, and they stay so until showDay() fills
 * them. The chip decides its own visibility; an event filter on it passes each later change on to
 * the pill around it.
 */
#include "DozudOru/world/TodayHeaderBar.h"

#include "DozudOru/energy/EnergyChip.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Settings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

TodayHeaderBar::TodayHeaderBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("world.card.header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* profile = new QWidget;
    auto* column = new QVBoxLayout(profile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    // Both may lie over the moving scene.
    auto* dateLine = new ElidedLabel(QString(), profile);
    dateLine->setKeepsPicture(true);
    dateLine_ = dateLine;
    dateLine_->setObjectName(QStringLiteral("world.card.date"));
    // Its own muted colour, given again with each change of appearance: a
    // colour set once would stay the first appearance's.
    ThemedText::apply(dateLine_, TypeScale::Style::caption, Theme::textMuted());
    column->addWidget(dateLine_);
    auto* greeting = new ElidedLabel(QString(), profile);
    greeting->setKeepsPicture(true);
    greeting_ = greeting;
    greeting_->setObjectName(QStringLiteral("world.card.greeting"));
    greeting_->setFont(TypeScale::font(TypeScale::Style::headline));
    column->addWidget(greeting_);
    auto* pill = pressButton([this] { Q_EMIT profileRequested(); }, new OverlayPill(false, profile), this);
    pill->setObjectName(QStringLiteral("world.card.profile"));
    pill->setRingShape([](const QRectF& bounds) { return FocusRingOverlay::Outline{bounds, OverlayPill::radius}; });
    pill->setAccessibleName(L10n::Settings::profile());
    pill->setAccessibleDescription(L10n::Settings::profile());
    row->addWidget(pill, 0, Qt::AlignTop);
    // Takes up the spare width, keeping the two pills apart.
    row->addStretch(1);
    // The chip hides itself until the balance is known; its pill follows it.
    auto* chip = new EnergyChip;
    auto* chipPill = new OverlayPill(false, chip);
    // A widget that was never shown also reports itself hidden, so isHidden() alone would hide the
    // pill of a chip that is merely new. Only a chip hidden by an explicit call starts with its
    // pill hidden.
    chipPill->setVisible(!(chip->testAttribute(Qt::WA_WState_ExplicitShowHide) && chip->isHidden()));
    chip->installEventFilter(this);
    energyPill_ = chipPill;
    row->addWidget(chipPill, 0, Qt::AlignTop);
}

void TodayHeaderBar::showDay(const std::optional<QString>& name, const QDateTime& now)
{
    // One calendar serves both lines, so the date and the greeting's hour are read the same way.
    const Calendar calendar = Calendar::current();
    dateLine_->setText(IslandsKit::dateLine(now, calendar));
    greeting_->setText(IslandsKit::greeting(name, IslandsKit::hour(now, calendar)));
}

bool TodayHeaderBar::eventFilter(QObject* watched, QEvent* event)
{
    // These events tell of the chip's own show and hide calls, and come even while the pill around
    // it is hidden. Plain Show and Hide events also follow the ancestors: a hidden pill would then
    // never learn that its chip was shown again.
    if (watched == static_cast<OverlayPill*>(energyPill_)->content()
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        energyPill_->setVisible(event->type() == QEvent::ShowToParent);
    return QWidget::eventFilter(watched, event);
}
