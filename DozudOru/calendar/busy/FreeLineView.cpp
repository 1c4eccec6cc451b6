/*
 * Shows a member's state in a column that rebuild() empties and fills again, once on construction
 * and then whenever the busy model reports a change. The model is made at the first show, and only
 * for a member who shares busy times. Each such show starts a repeating load and hiding cancels
 * it. The request and the free windows both count from from_, so they cover the same seven days.
 */
#include "DozudOru/calendar/busy/FreeLineView.h"

#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/calendar/busy/CircleBusyModel.h"
#include "DozudOru/calendar/busy/SpanLabel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Calendar.h"
#include "platform/clock/Clock.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace free_line_view {

QLabel* caption(const QString& text, const DynamicColor& color, const QString& name, bool semibold = false)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label,
                      semibold ? TypeScale::font(TypeScale::Style::caption, QFont::DemiBold)
                               : TypeScale::font(TypeScale::Style::caption),
                      color);
    return label;
}

}  // namespace free_line_view

using namespace free_line_view;

FreeLineView::FreeLineView(Session& session, Clock& clock, FamilyCircle circle, QString userId, int minutes,
                           std::optional<Slot> at, OnPick onPick, QWidget* parent)
    : QWidget(parent), session_(session), clock_(clock), circle_(std::move(circle)), userId_(std::move(userId)),
      minutes_(minutes), at_(std::move(at)), onPick_(std::move(onPick)), from_(clock.now()),
      tasks_(new KeyedTasks(this)), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("freeLine.") + userId_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::xs));
    rebuild();
}

std::optional<FamilyCircleMember> FreeLineView::member() const
{
    return BusyCircle::member(circle_, userId_);
}

// A user id outside the circle and a member whose sharing flag is absent both count as not
// sharing. rebuild() asks member() first, so that it can leave the column empty in the first case
// and show a note in the second.
bool FreeLineView::sharing() const
{
    const auto found = member();
    return found && found->sharesBusy.value_or(false);
}

void FreeLineView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!sharing())
        return;
    if (!model_) {
        model_ = new CircleBusyModel(session_.client(), clock_, this);
        connect(model_, &CircleBusyModel::changed, this, &FreeLineView::rebuild);
    }
    // The range starts at the moment of showing and stays put while the view is visible: the
    // repeated loads renew the answer, not the range.
    from_ = clock_.now();
    tasks_->start(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        const QDateTime from = from_;
        const QString circleId = circle_.id;
        // The guard is tested after both waits, below the load and by the loop condition after the
        // sleep, so a cancelled task does not go on using the view. The minute counts from the end
        // of a load, so a slow answer never overlaps the next request.
        while (guard) {
            co_await model_->load(circleId, from, from.addDays(days));
            if (!guard)
                co_return;
            co_await clock_.sleep(std::chrono::seconds(60));
        }
    });
}

void FreeLineView::hideEvent(QHideEvent* event)
{
    tasks_->cancelAll();
    QWidget::hideEvent(event);
}

void FreeLineView::rebuild()
{
    // takeAt() hands over the item, and deleting the item does not delete its widget, so both are
    // dealt with here. The widget goes later because it may be the chip whose click is still being
    // handled; hiding it takes it off the screen at once.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const auto found = member();
    if (!found)
        return;
    const QString name = BusyCircle::displayName(*found);
    if (!sharing()) {
        layout_->addWidget(caption(L10n::Calendar::Busy::personHidden(name), Theme::textMuted(),
                                   QStringLiteral("freeLine.notSharing")));
        return;
    }
    if (model_ && model_->unknown()) {
        layout_->addWidget(caption(L10n::Calendar::Busy::unknown(), Theme::textMuted(), QStringLiteral("freeLine.unknown")));
        return;
    }
    // Until the first answer the column stays empty: "no free time" would be a claim without data.
    if (!model_ || !model_->busy())
        return;
    if (at_ && model_->isBusy(userId_, at_->start, at_->end)) {
        layout_->addWidget(
            caption(L10n::Calendar::Busy::busyAt(name), Theme::warning(), QStringLiteral("freeLine.busyAt"), true));
    }
    const auto windows = model_->freeWindows(userId_, from_, days, minutes_).mid(0, maxChips);
    layout_->addWidget(caption(windows.isEmpty() ? L10n::Calendar::Busy::freeNone()
                                                 : L10n::Calendar::Busy::freeLine(name),
                               Theme::textMuted(), QStringLiteral("freeLine.headline")));
    auto* chips = new HorizontalStrip(int(Theme::Space::xs), QMargins());
    for (const auto& window : windows) {
        auto* chip = new CapsuleChip(SpanLabel::of(window));
        chip->setObjectName(QStringLiteral("freeLine.chip"));
        CapsuleChip::Look look;
        look.text = &Theme::success();
        look.outline = &Theme::success();
        look.outlineOpacity = 0.5;
        look.outlineStyle = CapsuleChip::Outline::solid;
        look.weight = QFont::Normal;
        chip->setLook(look);
        // A chip picks the wanted length from the window's start, not the whole window: for
        // 14:00–18:00 and 60 minutes it hands back 14:00 and 15:00.
        connect(chip, &CapsuleChip::clicked, this, [this, start = window.start] {
            if (onPick_)
                onPick_(start, start.addSecs(qint64(minutes_) * 60));
        });
        chips->addWidget(chip);
    }
    layout_->addWidget(chips);
}
