#include "DozudOru/today/TodayTimelineCard.h"

#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "l10n/generated/Today.h"

TodayTimelineCard::TodayTimelineCard(const QString& objectName, Inputs inputs, TodayModel& model,
                                     std::function<void(qsizetype)> reveal, QWidget* parent,
                                     std::chrono::milliseconds rowsBudget)
    : TodayRowsCard(objectName, std::move(reveal), rowsBudget, parent), inputs_(std::move(inputs)), model_(model)
{
    placeRows();
}

void TodayTimelineCard::setInputs(Inputs inputs, std::chrono::milliseconds rowsBudget)
{
    inputs_ = std::move(inputs);
    setRowsBudget(rowsBudget);
    placeRows();
}

QString TodayTimelineCard::rowKey(qsizetype at) const
{
    return inputs_.entries.at(at).id();
}

// A row is drawn from its entry, its time and place, and its badge: it is
// kept while they stay, else made anew.
bool TodayTimelineCard::updateRow(QWidget* row, qsizetype at, bool showsDivider)
{
    auto* shown = static_cast<TodayTimelineRow*>(row);
    const TodayTimeline::Entry& entry = inputs_.entries.at(at);
    if (shown->entry() != entry || shown->badge() != badge(entry) || shown->detail() != detail(entry))
        return false;
    shown->setOnBoard(showsDivider);
    return true;
}

QWidget* TodayTimelineCard::makeRow(qsizetype at, bool showsDivider)
{
    const TodayTimeline::Entry& entry = inputs_.entries.at(at);
    auto* row = new TodayTimelineRow(entry, detail(entry), TodayRules::rowHue(entry), badge(entry), card());
    row->setObjectName(QStringLiteral("today.board.timeline.row"));
    row->setOnBoard(showsDivider);
    connect(row, &QAbstractButton::clicked, this, [this, id = entry.id()] { open(id); });
    return row;
}

// "Now" for a row on now, how soon for the first row on next.
QString TodayTimelineCard::badge(const TodayTimeline::Entry& entry) const
{
    if (inputs_.now.contains(entry))
        return L10n::Today::Board::now();
    if (inputs_.firstNext && *inputs_.firstNext == entry)
        return TodayRules::soonText(entry, inputs_.moment);
    return {};
}

QString TodayTimelineCard::detail(const TodayTimeline::Entry& entry) const
{
    return TodayRules::rowDetail(entry, inputs_.spaces, model_.calendar());
}

// The entry's page as the card knows it at the click, else the calendar.
void TodayTimelineCard::open(const QString& id) const
{
    for (const TodayTimeline::Entry& entry : inputs_.entries) {
        if (entry.id() != id)
            continue;
        if (const std::optional<Route> route = TodayRules::destination(entry, inputs_.spaces, inputs_.held))
            model_.openRoute(*route);
        else
            model_.openCalendar();
        return;
    }
}
