#include "DozudOru/today/TodayTimelineSection.h"

#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TodayTimelineSection::TodayTimelineSection(const Inputs& inputs, Actions actions, QWidget* parent)
    : QWidget(parent), inputs_(inputs), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("today.timeline"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));

    auto* head = new QHBoxLayout;
    head->addWidget(TodaySectionParts::header(L10n::Today::Board::timeline(), this), 1);
    head->addWidget(TodaySectionParts::link(QStringLiteral("today.timeline.calendar"), L10n::Today::Board::openCalendar(),
                                            Theme::primary(), TypeScale::Style::subheadline, actions_.openCalendar, this));
    layout->addLayout(head);

    const TodayTimeline::Line& line = inputs_.line;
    const qsizetype limit = inputs_.rows;
    qsizetype shown = 0;
    for (const TodayTimeline::Entry& entry : line.now) {
        if (shown++ < limit)
            addRow(entry, L10n::Today::Board::now(), false);
    }
    for (const TodayTimeline::Entry& entry : line.next) {
        if (shown++ < limit)
            addRow(entry, entry == line.next.first() ? TodayRules::soonText(entry, inputs_.now) : QString(), false);
    }
    addMore(QStringLiteral("today.timeline.more"), line.aheadCount() - limit);
    if (line.pastCount() == 0)
        return;
    const bool showsPast = inputs_.showsPast;
    auto* toggle = TodaySectionParts::link(QStringLiteral("today.timeline.past"),
                                           L10n::Today::Board::past(line.pastCount()), Theme::textMuted(),
                                           TypeScale::Style::subheadline,
                                           [set = actions_.setShowsPast, showsPast] { set(!showsPast); }, this);
    toggle->setIcon(SymbolTable::icon(showsPast ? u"chevron.up" : u"chevron.down", Theme::textMuted()));
    toggle->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    if (!showsPast)
        return;
    for (const TodayTimeline::Entry& entry : line.past.first(std::min(line.past.size(), limit)))
        addRow(entry, QString(), true);
    addMore(QStringLiteral("today.timeline.pastMore"), line.pastCount() - limit);
}

TodayTimeline::Line TodayTimelineSection::shown(const TodayTimeline::Line& line, qsizetype rows)
{
    TodayTimeline::Line part;
    part.now = line.now.first(std::min(line.now.size(), rows));
    part.next = line.next.first(std::min(line.next.size(), std::max<qsizetype>(0, rows - part.now.size())));
    part.past = line.past.first(std::min(line.past.size(), rows));
    part.unheldAhead = line.aheadCount() - part.now.size() - part.next.size();
    part.unheldPast = line.pastCount() - part.past.size();
    return part;
}

void TodayTimelineSection::addMore(const QString& objectName, qsizetype hidden)
{
    if (hidden <= 0 || !actions_.showMore)
        return;
    const qsizetype page = std::min<qsizetype>(hidden, TodayRules::dueRowsPage);
    QPushButton* more = TodaySectionParts::link(objectName, L10n::Today::Board::more(QString::number(page)),
                                                Theme::primary(), TypeScale::Style::subheadline, actions_.showMore, this);
    layout()->addWidget(more);
    layout()->setAlignment(more, Qt::AlignLeft);
}

void TodayTimelineSection::addRow(const TodayTimeline::Entry& entry, const QString& badge, bool faded)
{
    auto* row = new TodayTimelineRow(entry, TodayRules::rowDetail(entry, inputs_.spaces, Calendar::current()),
                                     TodayRules::rowHue(entry), badge, this);
    row->setObjectName(QStringLiteral("today.timeline.row"));
    if (faded) {
        auto* opacity = new QGraphicsOpacityEffect(row);
        opacity->setOpacity(0.7);
        row->setGraphicsEffect(opacity);
    }
    const std::optional<Route> route = TodayRules::destination(entry, inputs_.spaces, inputs_.held);
    connect(row, &QAbstractButton::clicked, this, [this, route] {
        if (route)
            actions_.open(*route);
        else
            actions_.openCalendar();
    });
    layout()->addWidget(row);
}
