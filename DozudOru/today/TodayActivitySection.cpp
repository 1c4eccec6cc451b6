#include "DozudOru/today/TodayActivitySection.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodayActivityTitle.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "ZazorKit/tasks/ActivityFeed.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

QPushButton* TodayActivitySection::makeRow(const Face& face)
{
    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("today.activity.row"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(face.title);
    row->setAccessibleDescription(face.detail);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::s));
    auto* check = new QLabel(row);
    const int size = TypeScale::size(TypeScale::Style::body);
    check->setPixmap(SymbolTable::icon(u"checkmark.circle.fill", Theme::success()).pixmap(size, size));
    layout->addWidget(check, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The name in semibold, then the rest.
    auto* first = new TodayActivityTitle(face.title, face.title.startsWith(face.name) ? face.name.size() : 0, row);
    first->setObjectName(QStringLiteral("today.activity.title"));
    first->setFont(TypeScale::font(TypeScale::Style::subheadline));
    lines->addWidget(first);
    auto* second = new QLabel(face.detail, row);
    ThemedText::apply(second, TypeScale::Style::caption, Theme::textMuted());
    lines->addWidget(second);
    layout->addLayout(lines, 1);
    // A button's own size leaves out its layout, and its height is fixed
    // to that size: the row takes the height its layout needs at its width
    // (a title that wraps), and at least one line of each text, taken from
    // the fonts rather than from a layout of the title.
    row->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    const int texts = TypeScale::measured(TypeScale::Style::subheadline).metrics.height() + lines->spacing() +
                      TypeScale::measured(TypeScale::Style::caption).metrics.height();
    const QMargins margins = layout->contentsMargins();
    row->setMinimumHeight(margins.top() + std::max(size, texts) + margins.bottom());
    connect(row, &QPushButton::clicked, this, [this, route = Route::item(face.itemId)] { open_(route); });
    return row;
}

TodayActivitySection::TodayActivitySection(const Inputs& inputs, std::function<void(const Route&)> open,
                                           std::function<void(bool)> setShowsAll, QWidget* parent)
    : QWidget(parent), open_(std::move(open)), setShowsAll_(std::move(setShowsAll)), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("today.activity"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::xs));
    header_ = TodaySectionParts::header(L10n::Today::Board::activity(), this);
    layout_->addWidget(header_);
    setInputs(inputs);
}

void TodayActivitySection::setInputs(const Inputs& inputs)
{
    header_->setText(L10n::Today::Board::activity());
    const QList<ActivityFeed::Group> groups = TodayRules::activityGroups(inputs.activity, inputs.islandFilter);
    const QString locale = L10n::locale();
    const ColorScheme scheme = Appearance::instance().scheme();
    QList<Row> kept;
    for (const ActivityFeed::Group& group : TodayRules::shownActivity(groups, inputs.showsAll)) {
        const QString title = TodayRules::activityTitle(group, inputs.me, inputs.circles);
        const Face face{title, TodayRules::activityDetail(group, inputs.spaces, Calendar::current()),
                        TodayRules::personName(group.entry.by, inputs.me, inputs.circles), group.entry.itemId,
                        locale, scheme};
        const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.face == face; });
        if (same != rows_.end()) {
            kept.append(*same);
            rows_.erase(same);
        } else {
            kept.append(Row{face, makeRow(face)});
        }
    }
    for (const Row& gone : std::as_const(rows_))
        delete gone.button;
    rows_ = std::move(kept);
    // The header, then the rows in their order.
    for (qsizetype at = 0; at < rows_.size(); ++at) {
        QPushButton* row = rows_.at(at).button;
        if (layout_->indexOf(row) != at + 1) {
            layout_->removeWidget(row);
            layout_->insertWidget(int(at + 1), row);
        }
    }
    delete std::exchange(empty_, nullptr);
    if (groups.isEmpty()) {
        empty_ = TodaySectionParts::text(L10n::Today::Board::activityEmpty(), TypeScale::Style::subheadline,
                                         Theme::textMuted(), this);
        empty_->setObjectName(QStringLiteral("today.activity.empty"));
        layout_->addWidget(empty_);
    }
    const qsizetype total = groups.size();
    const bool folds = total > TodayRules::foldedActivity;
    const bool showsAll = inputs.showsAll;
    const QString more = !folds ? QString()
        : showsAll          ? L10n::Today::Board::less()
                            : L10n::Today::Board::more(total - TodayRules::foldedActivity);
    const QString moreFace = more + QLatin1Char('|') + locale + QLatin1Char('|') + QString::number(int(scheme));
    if (more_ && moreFace_ == moreFace) {
        // Last, after the rows placed above.
        layout_->removeWidget(more_);
        layout_->addWidget(more_, 0, Qt::AlignLeft);
        return;
    }
    delete std::exchange(more_, nullptr);
    moreFace_ = moreFace;
    if (!folds)
        return;
    more_ = TodaySectionParts::link(QStringLiteral("today.activity.more"), more, Theme::primary(),
                                    TypeScale::Style::subheadline, [this, showsAll] { setShowsAll_(!showsAll); }, this);
    layout_->addWidget(more_, 0, Qt::AlignLeft);
}
