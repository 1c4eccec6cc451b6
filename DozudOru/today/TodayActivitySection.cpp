#include "DozudOru/today/TodayActivitySection.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "ZazorKit/tasks/ActivityFeed.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* activityRow(const ActivityFeed::Group& group, const TodayActivitySection::Inputs& in, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("today.activity.row"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    const QString title = TodayRules::activityTitle(group, in.me, in.circles);
    const QString detail = TodayRules::activityDetail(group, in.spaces, Calendar::current());
    row->setAccessibleName(title);
    row->setAccessibleDescription(detail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::s));
    auto* check = new QLabel(row);
    const int size = TypeScale::size(TypeScale::Style::body);
    check->setPixmap(SymbolTable::icon(u"checkmark.circle.fill", Theme::success()).pixmap(size, size));
    layout->addWidget(check, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* first = new QLabel(row);
    first->setObjectName(QStringLiteral("today.activity.title"));
    first->setWordWrap(true);
    first->setTextFormat(Qt::RichText);
    // The name in semibold, then the rest; both escaped as plain text.
    const QString name = TodayRules::personName(group.entry.by, in.me, in.circles);
    first->setText(QStringLiteral("<b>%1</b>%2").arg(name.toHtmlEscaped(), title.mid(name.size()).toHtmlEscaped()));
    ThemedText::apply(first, TypeScale::Style::subheadline, Theme::text());
    lines->addWidget(first);
    auto* second = new QLabel(detail, row);
    ThemedText::apply(second, TypeScale::Style::caption, Theme::textMuted());
    lines->addWidget(second);
    layout->addLayout(lines, 1);
    // A button's own size leaves out its layout, and its height is fixed
    // to that size: the row takes the height its layout needs at its width
    // (a title that wraps), and at least one line of each text, taken from
    // the fonts rather than from a layout of the title's rich text.
    row->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    const int texts = TypeScale::measured(TypeScale::Style::subheadline).metrics.height() + lines->spacing() +
                      TypeScale::measured(TypeScale::Style::caption).metrics.height();
    const QMargins margins = layout->contentsMargins();
    row->setMinimumHeight(margins.top() + std::max(size, texts) + margins.bottom());
    return row;
}

}  // namespace

TodayActivitySection::TodayActivitySection(const Inputs& inputs, std::function<void(const Route&)> open,
                                           std::function<void(bool)> setShowsAll, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("today.activity"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addWidget(TodaySectionParts::header(L10n::Today::Board::activity(), this));
    const QList<ActivityFeed::Group> groups = ActivityFeed::group(inputs.activity);
    if (groups.isEmpty()) {
        QLabel* empty = TodaySectionParts::text(L10n::Today::Board::activityEmpty(), TypeScale::Style::subheadline,
                                                Theme::textMuted(), this);
        empty->setObjectName(QStringLiteral("today.activity.empty"));
        layout->addWidget(empty);
        return;
    }
    for (const ActivityFeed::Group& group : TodayRules::shownActivity(groups, inputs.showsAll)) {
        QPushButton* row = activityRow(group, inputs, this);
        const Route route = Route::item(group.entry.itemId);
        connect(row, &QPushButton::clicked, this, [open, route] { open(route); });
        layout->addWidget(row);
    }
    const qsizetype total = groups.size() + inputs.unheld;
    if (total <= TodayRules::foldedActivity)
        return;
    const bool showsAll = inputs.showsAll;
    layout->addWidget(TodaySectionParts::link(
                          QStringLiteral("today.activity.more"),
                          showsAll ? L10n::Today::Board::less()
                                   : L10n::Today::Board::more(total - TodayRules::foldedActivity),
                          Theme::primary(), TypeScale::Style::subheadline, [setShowsAll, showsAll] { setShowsAll(!showsAll); }, this),
                      0, Qt::AlignLeft);
}
