#include "DozudOru/today/TodayTimelineSection.h"

#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

TodayTimelineSection::TodayTimelineSection(const Inputs& inputs, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("today.timeline"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));

    auto* head = new QHBoxLayout;
    header_ = TodaySectionParts::header(L10n::Today::Board::timeline(), this);
    head->addWidget(header_, 1);
    calendar_ = TodaySectionParts::link(QStringLiteral("today.timeline.calendar"), L10n::Today::Board::openCalendar(),
                                        Theme::primary(), TypeScale::Style::subheadline, actions_.openCalendar, this);
    head->addWidget(calendar_);
    layout->addLayout(head);
    setInputs(inputs);
}

void TodayTimelineSection::setInputs(const Inputs& inputs)
{
    inputs_ = inputs;
    header_->setText(L10n::Today::Board::timeline());
    calendar_->setText(L10n::Today::Board::openCalendar());
    // Everything below the head is placed again in order; the rows that
    // show as before are moved, not made again.
    QLayout* column = layout();
    for (const Row& row : std::as_const(rows_))
        column->removeWidget(row.widget);
    qDeleteAll(std::exchange(links_, {}));
    QList<Row> shown;

    const TodayTimeline::Line& line = inputs_.line;
    const qsizetype limit = inputs_.rows;
    qsizetype placed = 0;
    for (const TodayTimeline::Entry& entry : line.now) {
        if (placed++ < limit)
            placeRow(face(entry, L10n::Today::Board::now(), false), shown);
    }
    for (const TodayTimeline::Entry& entry : line.next) {
        if (placed++ < limit)
            placeRow(face(entry, entry == line.next.first() ? TodayRules::soonText(entry, inputs_.now) : QString(), false),
                     shown);
    }
    addMore(QStringLiteral("today.timeline.more"), line.aheadCount() - limit);
    if (line.pastCount() > 0) {
        const bool showsPast = inputs_.showsPast;
        auto* toggle = TodaySectionParts::link(QStringLiteral("today.timeline.past"),
                                               L10n::Today::Board::past(line.pastCount()), Theme::textMuted(),
                                               TypeScale::Style::subheadline,
                                               [set = actions_.setShowsPast, showsPast] { set(!showsPast); }, this);
        toggle->setIcon(SymbolTable::icon(showsPast ? u"chevron.up" : u"chevron.down", Theme::textMuted()));
        toggle->setLayoutDirection(Qt::RightToLeft);
        column->addWidget(toggle);
        column->setAlignment(toggle, Qt::AlignLeft);
        links_.append(toggle);
        if (showsPast) {
            for (const TodayTimeline::Entry& entry : line.past.first(std::min(line.past.size(), limit)))
                placeRow(face(entry, QString(), true), shown);
            addMore(QStringLiteral("today.timeline.pastMore"), line.pastCount() - limit);
        }
    }
    for (const Row& gone : std::as_const(rows_))
        delete gone.widget;
    rows_ = std::move(shown);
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
    links_.append(more);
}

TodayTimelineSection::Face TodayTimelineSection::face(const TodayTimeline::Entry& entry, const QString& badge,
                                                      bool faded) const
{
    return {entry,
            TodayRules::rowDetail(entry, inputs_.spaces, Calendar::current()),
            badge,
            faded,
            TodayRules::destination(entry, inputs_.spaces, inputs_.held),
            L10n::locale(),
            Appearance::instance().scheme()};
}

void TodayTimelineSection::placeRow(const Face& face, QList<Row>& shown)
{
    const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.face == face; });
    TodayTimelineRow* widget = nullptr;
    if (same != rows_.end()) {
        widget = same->widget;
        rows_.erase(same);
    } else {
        widget = makeRow(face);
    }
    shown.append(Row{face, widget});
    layout()->addWidget(widget);
}

TodayTimelineRow* TodayTimelineSection::makeRow(const Face& face)
{
    auto* row = new TodayTimelineRow(face.entry, face.detail, TodayRules::rowHue(face.entry), face.badge, this);
    row->setObjectName(QStringLiteral("today.timeline.row"));
    if (face.faded) {
        auto* opacity = new QGraphicsOpacityEffect(row);
        opacity->setOpacity(0.7);
        row->setGraphicsEffect(opacity);
    }
    connect(row, &QAbstractButton::clicked, this, [this, route = face.route] {
        if (route)
            actions_.open(*route);
        else
            actions_.openCalendar();
    });
    return row;
}
