/*
 * Builds a bordered card in one pass from the numbers the caller passes in. The age and thresholds
 * are reduced to a stage right away, and the stage then picks the title, the note and the badge
 * colours, while the raw age is used again just for the day count. The stage is also what painting
 * goes by, so a fresh banner has neither child widgets nor a surface. The constructor sets
 * everything up and no method refreshes the texts later, so a change in the numbers takes a new
 * banner.
 */
#include "DozudOru/islands/AgingBanner.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/HexColor.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace aging_banner {

constexpr qreal radius = 16;
constexpr qreal badgeRadius = 8;
constexpr int badgePadding = 2;

// The key is put together at run time, the stage's own key in the middle and "title" or "note" at
// the end, so the compiler can't notice a text missing for a stage. A new stage needs both entries
// in the string tables.
QString stageText(IslandAging::Stage stage, const char* part)
{
    return L10n::string(QStringLiteral("islands.aging.") + IslandAging::key(stage) + QLatin1Char('.') +
                        QLatin1String(part));
}

} // namespace aging_banner

AgingBanner::AgingBanner(int age, IslandAging::Thresholds thresholds, int overdue, bool cleaning,
                         std::function<void()> onClean, QWidget* parent)
    : QWidget(parent), stage_(IslandAging::stage(age, thresholds))
{
    setObjectName(QStringLiteral("islands.aging"));
    // Hiding the widget explicitly keeps it hidden when its parent is shown, and the ignored size
    // policy stops its size hint from counting in a layout. The early return leaves the title,
    // badge, note and button null, so callers have to check the stage or the pointer before using
    // them.
    if (stage_ == IslandAging::Stage::fresh) {
        setVisible(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
    layout->setSpacing(int(Theme::Space::s));

    auto* top = new QHBoxLayout;
    title_ = new QLabel(aging_banner::stageText(stage_, "title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The badge keeps the stage's own colours in both appearances: a warm
    // capsule that reads the same on the light and the dark card.
    const auto fixed = [](const QColor& color) { return DynamicColor(color.name(), color.name()); };
    auto* capsule = new RoundedFill(fixed(badgeFill(stage_)), aging_banner::badgeRadius);
    capsule->setObjectName(QStringLiteral("islands.aging.badge"));
    auto* capsuleLayout = new QHBoxLayout(capsule);
    capsuleLayout->setContentsMargins(int(Theme::Space::s), aging_banner::badgePadding, int(Theme::Space::s),
                                      aging_banner::badgePadding);
    badge_ = new QLabel(L10n::Islands::Aging::days(age), capsule);
    badge_->setObjectName(QStringLiteral("islands.aging.days"));
    ThemedText::apply(badge_, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), fixed(badgeText(stage_)));
    badge_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    capsuleLayout->addWidget(badge_);
    // The title and the days stand on one baseline: whichever first line
    // sits higher is lowered by the difference.
    const int titleBaseline = title_->fontMetrics().ascent();
    // The capsule's top padding pushes the day count down, so it belongs to that baseline. With
    // ascents of 15 for the title and 11 for the days, the baselines are 15 and 2 + 11 = 13: the
    // title gets no margin and the badge column moves down by 2. At most one of the two margins is
    // above zero.
    const int daysBaseline = aging_banner::badgePadding + badge_->fontMetrics().ascent();
    title_->setContentsMargins(0, std::max(daysBaseline - titleBaseline, 0), 0, 0);
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, std::max(titleBaseline - daysBaseline, 0), 0, 0);
    badgeColumn->addWidget(capsule);
    badgeColumn->addStretch(1);
    top->addWidget(title_, 1, Qt::AlignTop);
    top->addLayout(badgeColumn);
    layout->addLayout(top);

    note_ = new QLabel(aging_banner::stageText(stage_, "note"));
    note_->setWordWrap(true);
    ThemedText::apply(note_, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(note_);

    // With nothing overdue button_ stays null. The object name is the same whether the button
    // offers to tidy up or to show all tasks, so look at the label or the style to tell the two
    // apart.
    if (overdue >= 1) {
        auto* button = new ZazorButton(cleaning ? ZazorButtonStyle::Kind::dark : ZazorButtonStyle::Kind::primary,
                                       cleaning ? L10n::Islands::Aging::showAll()
                                                : L10n::Islands::Aging::clean(QString::number(overdue)));
        button->setObjectName(QStringLiteral("islands.aging.clean"));
        button->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        // The callback is moved into the connection, so the parameter must not be used after this
        // point. An empty one is accepted and makes the click do nothing.
        connect(button, &QPushButton::clicked, this, [onClean = std::move(onClean)] {
            if (onClean)
                onClean();
        });
        button_ = button;
        layout->addWidget(button_, 0, Qt::AlignLeft);
    }
}

// The default branch also answers for fresh, so every stage gets a colour even though a fresh
// banner has no badge. Change a colour together with its partner in badgeFill, since the two are
// read as a pair.
QColor AgingBanner::badgeText(IslandAging::Stage stage)
{
    switch (stage) {
    case IslandAging::Stage::wilt:
        return HexColor::color(u"#8A5601");
    case IslandAging::Stage::webs:
        return HexColor::color(u"#B83A2E");
    default:
        return HexColor::color(u"#975F00");
    }
}

QColor AgingBanner::badgeFill(IslandAging::Stage stage)
{
    switch (stage) {
    case IslandAging::Stage::wilt:
        return HexColor::color(u"#FBEEDF");
    case IslandAging::Stage::webs:
        return HexColor::color(u"#FFE8E3");
    default:
        return HexColor::color(u"#FFEDD7");
    }
}

void AgingBanner::paintEvent(QPaintEvent*)
{
    if (stage_ == IslandAging::Stage::fresh)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-wide border inside the widget: at a width of 100 the path
    // runs from 0.5 to 99.5 and its stroke covers 0 to 100 instead of being cut in half at the
    // edge.
    const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), aging_banner::radius);
    painter.fillPath(shape, Theme::surface().current());
    painter.strokePath(shape, QPen(Theme::border().current(), 1));
}
