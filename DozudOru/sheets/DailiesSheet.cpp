/*
 * Shows one row for each of the day's quests and runs the claim of a reward. The list on show is
 * replaced only through setDailies; a claim's answer goes to the host's callback and is not stored
 * here, so the rows change once the host passes the list back. A click leads through claim, which
 * marks the quest busy and redraws, to runClaim, which asks the service, informs the host and
 * redraws again. Every redraw empties the rows and builds them anew from the stored list and the
 * busy id.
 */
#include "DozudOru/sheets/DailiesSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/calendar/DailyDay.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Dailies.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace dailies_sheet {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

} // namespace dailies_sheet


// The two inner layouts start without a parent and get one when they are added to the body. The
// footer is kept apart from the rows because rebuild clears the rows layout each time, while the
// hint has to stay.
DailiesSheet::DailiesSheet(ZazorClient client, std::optional<Dailies> dailies, Changed onChanged,
                           NextUnlockLine nextUnlockLine, QWidget* parent)
    : QWidget(parent), client_(std::move(client)), dailies_(std::move(dailies)), onChanged_(std::move(onChanged)),
      nextUnlockLine_(std::move(nextUnlockLine)), rows_(new QVBoxLayout), footer_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("dailies.sheet"));
    auto* header = new SheetHeader(L10n::Dailies::title(), this);
    header->addDoneButton(QStringLiteral("dailies.done"), [this] {
        SheetHost::dismissOrHide(this);
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    auto* body = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    rows_->setSpacing(int(Theme::Space::s));
    body->addLayout(rows_);
    footer_->setSpacing(int(Theme::Space::s));
    auto* hint = dailies_sheet::text(L10n::Dailies::hint(), TypeScale::Style::footnote, Theme::textMuted());
    hint->setObjectName(QStringLiteral("dailies.hint"));
    footer_->addWidget(hint);
    body->addLayout(footer_);
    body->addStretch();
    column->addLayout(body);
    rebuild();
}

void DailiesSheet::setDailies(const std::optional<Dailies>& dailies)
{
    dailies_ = dailies;
    rebuild();
}

// The id is matched exactly. An unknown one gives nothing, and row hands that on to displayTitle
// together with the locale.
std::optional<QString> DailiesSheet::builtInTitle(const QString& id)
{
    if (id == QLatin1String("close_three"))
        return L10n::Dailies::Goals::close_three();
    if (id == QLatin1String("clear_overdue"))
        return L10n::Dailies::Goals::clear_overdue();
    if (id == QLatin1String("no_overdue"))
        return L10n::Dailies::Goals::no_overdue();
    if (id == QLatin1String("circle_ten"))
        return L10n::Dailies::Goals::circle_ten();
    return std::nullopt;
}

QString DailiesSheet::progressText(const Daily& daily)
{
    // A goal of 0 has no fraction to show. Otherwise progress is capped, so 5 of a goal of 3 reads
    // "3 / 3".
    if (daily.goal == 0)
        return L10n::Dailies::Scopes::personal();
    return QStringLiteral("%1 / %2").arg(std::min(daily.progress, daily.goal)).arg(daily.goal);
}

void DailiesSheet::rebuild()
{
    LayoutRows::clear(rows_);
    if (dailies_) {
        for (const Daily& daily : dailies_->items)
            rows_->addWidget(row(daily));
    }
    // The line is made once, after a successful claim, and later redraws keep it, since it stands
    // in the footer. If the factory returns null, the next redraw asks it again.
    if (claimedNow_ && !unlockLine_ && nextUnlockLine_) {
        unlockLine_ = nextUnlockLine_();
        if (unlockLine_)
            footer_->insertWidget(0, unlockLine_);
    }
}

QWidget* DailiesSheet::row(const Daily& daily)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dailies.row.") + daily.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(dailies_sheet::text(daily.displayTitle(L10n::locale(), builtInTitle(daily.id)), TypeScale::Style::body, Theme::text()));
    texts->addWidget(dailies_sheet::text(progressText(daily), TypeScale::Style::footnote, Theme::textMuted()));
    line->addLayout(texts, 1);
    QWidget* trailing = nullptr;
    // The order of the cases matters: a claimed quest shows its text even while its id is still
    // busy, which happens when the host passes the new list back during a claim. The spinner needs
    // the matching busy id, so other finished quests keep their buttons.
    if (daily.claimed) {
        trailing = dailies_sheet::text(L10n::Dailies::claimed(), TypeScale::Style::footnote, Theme::textMuted());
    } else if (daily.done && busy_ == daily.id) {
        trailing = new ProgressSpinner(16);
    } else if (daily.done) {
        auto* button = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Dailies::claim(daily.reward));
        // The id is copied because the quest is a reference into the stored list, which setDailies
        // can replace before the click.
        const QString id = daily.id;
        connect(button, &QPushButton::clicked, this, [this, id] { claim(id); });
        trailing = button;
    } else {
        trailing = dailies_sheet::text(QStringLiteral("+%1").arg(daily.reward), TypeScale::Style::footnote, Theme::textMuted());
    }
    trailing->setObjectName(QStringLiteral("dailies.trailing"));
    line->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

// The busy id is set before the redraw so that the spinner replaces the button before the request
// starts. The id is taken by value, as the redraw clears the very row whose button was clicked.
QCoro::Task<> DailiesSheet::claim(QString id)
{
    busy_ = id;
    rebuild();
    return runClaim(QPointer<DailiesSheet>(this), client_, onChanged_, std::move(id));
}

// Static, with everything it needs passed by value: the coroutine holds its own client, callback
// and id, so it can finish after the sheet is destroyed. The sheet is reached only through the
// guarded pointer.
QCoro::Task<> DailiesSheet::runClaim(QPointer<DailiesSheet> self, ZazorClient client, Changed onChanged, QString id)
{
    // Day and offset are taken together from one instant before the wait, so a claim that runs
    // over midnight still names the day on which it began.
    const DailyDay::Current day = DailyDay::current(QDateTime::currentDateTimeUtc(), Calendar::current());
    std::optional<Dailies> answer;
    try {
        answer = co_await client.claimDaily(id, day.day, day.offsetMinutes, std::nullopt);
    } catch (...) {
        // Nothing changes: the row offers its claim button again.
    }
    // The host keeps the new list even when the sheet has closed meanwhile.
    if (answer && onChanged)
        onChanged(*answer);
    // Checked after the host's callback, because the sheet may have gone during the request or
    // during that callback.
    if (!self)
        co_return;
    if (answer)
        self->claimedNow_ = true;
    // Cleared on failure as well, and before the redraw; otherwise the row would keep its spinner.
    self->busy_.reset();
    self->rebuild();
}
