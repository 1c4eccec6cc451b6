/*
 * Fills one row of chips from a list of date polls and reports a click with the poll's id. set()
 * remembers what it was given, picks and orders the polls through shown() and builds the row anew,
 * asking needsAnswer() once more for the look of each chip. The strip loads nothing by itself, so
 * it stays hidden until set() brings an open poll.
 */
#include "DozudOru/calendar/polls/DatePollsStrip.h"

#include "DozudOru/calendar/busy/BusyBarRow.h"
#include "DozudOru/calendar/busy/CapsuleChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using Components::Schemas::DatePoll;

DatePollsStrip::DatePollsStrip(Open open, QWidget* parent) : QWidget(parent), open_(std::move(open)), row_(new BusyBarRow)
{
    setObjectName(QStringLiteral("calendar.polls"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    layout->addWidget(row_);
    hide();
}

bool DatePollsStrip::needsAnswer(const DatePoll& poll, const std::optional<QString>& me)
{
    // Without a user id no poll counts as waiting, so none is marked or moved forward.
    if (!me || !poll.participants.contains(*me))
        return false;
    return std::none_of(poll.answers.cbegin(), poll.answers.cend(),
                        [&](const auto& answer) { return answer.userId == *me; });
}

QList<DatePoll> DatePollsStrip::shown(const QList<DatePoll>& polls, const std::optional<QString>& me)
{
    QList<DatePoll> open;
    for (const auto& poll : polls) {
        if (poll.status == DatePoll::StatusPayload::open)
            open.append(poll);
    }
    // The sort has to be stable, or polls of one group could swap places: with B and D waiting, A
    // B C D becomes B D A C.
    std::stable_sort(open.begin(), open.end(),
                     [&](const DatePoll& a, const DatePoll& b) { return needsAnswer(a, me) && !needsAnswer(b, me); });
    return open;
}

void DatePollsStrip::set(const QList<DatePoll>& polls, const std::optional<QString>& me)
{
    // Equal input for the same user leaves the present row untouched.
    if (shown_ && shown_->first == polls && shown_->second == me)
        return;
    shown_ = std::pair(polls, me);
    const auto chips = shown(polls, me);
    setVisible(!chips.isEmpty());
    row_->clear();
    auto* label = new QLabel(L10n::Calendar::Poll::section().toUpper());
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::caption2, QFont::DemiBold), Theme::textMuted());
    row_->addWidget(label);
    for (const auto& poll : chips) {
        const bool asked = needsAnswer(poll, me);
        auto* chip = new CapsuleChip(asked ? poll.title + QStringLiteral(" · ") + L10n::Calendar::Poll::needsAnswer()
                                           : poll.title);
        chip->setObjectName(QStringLiteral("calendar.poll.") + poll.id);
        CapsuleChip::Look look;
        look.fill = asked ? &Theme::primary() : &Theme::surface2();
        look.fillOpacity = asked ? 0.15 : 1;
        look.text = asked ? &Theme::primary() : &Theme::text();
        chip->setLook(look);
        // The id is captured by value because `poll` refers into the local list `chips`, which is
        // gone by the time of a click.
        connect(chip, &CapsuleChip::clicked, this, [this, id = poll.id] {
            if (open_)
                open_(id);
        });
        row_->addWidget(chip);
    }
}
