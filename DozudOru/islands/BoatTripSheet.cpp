/*
 * Hosts the map and runs a single voyage from tap to close. A tap comes back from the map into
 * pick, which records the target, locks the markers, starts the boat and launches sail. That
 * coroutine waits on the injected clock rather than on the boat's animation, then hands the index
 * over and dismisses the sheet. The clock is held by reference and has to outlive the sheet.
 */
#include "DozudOru/islands/BoatTripSheet.h"

#include "DozudOru/islands/BoatMap.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <numbers>

namespace boat_trip_sheet {

constexpr std::chrono::milliseconds voyage{1100};
// With reduced motion the boat is already at its goal when the wait begins, so a short pause is
// enough.
constexpr std::chrono::milliseconds calmVoyage{200};

} // namespace boat_trip_sheet

BoatTripSheet::BoatTripSheet(QList<Space> spaces, int current, std::function<void(int)> onPick, Clock& clock,
                             QWidget* parent)
    : QWidget(parent), spaces_(std::move(spaces)), current_(current), onPick_(std::move(onPick)), clock_(clock),
      dismiss_([this] { SheetHost::dismissSheet(this); })
{
    setObjectName(QStringLiteral("islands.boat"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    const int padding = int(Theme::Space::l);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(int(Theme::Space::m));

    auto* header = new QHBoxLayout;
    cancel_ = new QPushButton(L10n::Common::cancel());
    cancel_->setObjectName(QStringLiteral("islands.boat.cancel"));
    cancel_->setFlat(true);
    connect(cancel_, &QPushButton::clicked, this, &BoatTripSheet::dismiss);
    header->addWidget(cancel_);
    title_ = new QLabel(L10n::Islands::Boat::title());
    title_->setObjectName(QStringLiteral("islands.boat.title"));
    title_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    header->addWidget(title_, 1);
    // Balances the cancel button, so that the title stays centred.
    header->addSpacing(cancel_->sizeHint().width());
    layout->addLayout(header);

    map_ = new BoatMap(spaces_, current_, [this](int index) { pick(index); });
    layout->addWidget(map_);

    auto* hint = new QLabel(L10n::Islands::Boat::hint());
    hint->setWordWrap(true);
    ThemedText::apply(hint, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(hint);
    layout->addStretch(1);
}

QPointF BoatTripSheet::spot(int index, int current, int count)
{
    // Counts of 0 and 1 both become 1, which keeps the modulo and the division below from dividing
    // by zero.
    const int n = count < 2 ? 1 : count;
    // The second modulo brings negative differences back into range: from island 2 of 5 to island
    // 0 it is -2, then 3. For four islands the steps 0 to 3 land at (0.2, 0.5), (0.5, 0.16), (0.8,
    // 0.5) and (0.5, 0.84).
    const int step = (((index - current) % n) + n) % n;
    const double angle = double(step) / n * 2 * std::numbers::pi + std::numbers::pi;
    return QPointF(0.5 + 0.3 * std::cos(angle), 0.5 + 0.34 * std::sin(angle));
}

QWidget* BoatTripSheet::framed(QList<Space> spaces, int current, std::function<void(int)> onPick, Clock& clock)
{
    return NativeLayout::sheetFrame(new BoatTripSheet(std::move(spaces), current, std::move(onPick), clock));
}

void BoatTripSheet::pick(int index)
{
    // The target is never cleared, so a second pick is ignored for the rest of the sheet's life.
    // The range is checked because pick is public and can be called without a marker.
    if (index == current_ || target_ || index < 0 || index >= spaces_.size())
        return;
    target_ = index;
    title_->setText(L10n::Islands::Boat::sailing());
    map_->setSailing(true);
    // Read once and passed on, so that the boat's movement and the length of the wait can't
    // disagree.
    const bool reduceMotion = Motion::reduceMotion();
    map_->moveBoat(index, !reduceMotion);
    sail(index, reduceMotion);
}

// The returned task is dropped by pick; a QCoro task starts at once and runs on without its
// handle. After the wait the sheet may be gone, so from there on the code uses the copied
// callback, the index and the guarded pointer, not members. A stopped clock merely ends the wait
// early, and the pick still goes out.
QCoro::Task<> BoatTripSheet::sail(int index, bool reduceMotion)
{
    // The wait outlives the sheet: a closed sheet still hands over the pick.
    std::function<void(int)> onPick = onPick_;
    QPointer<BoatTripSheet> self(this);
    try {
        co_await clock_.sleep(reduceMotion ? boat_trip_sheet::calmVoyage : boat_trip_sheet::voyage);
    } catch (const Clock::Stopped&) {
    }
    if (onPick)
        onPick(index);
    // Checked after the callback, because the presenter may have destroyed the sheet while
    // handling the pick.
    if (self)
        self->dismiss();
}

void BoatTripSheet::dismiss()
{
    if (dismiss_)
        dismiss_();
}
