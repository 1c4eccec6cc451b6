/*
 * Turns activity entries into rows that last from one set of inputs to the next. setInputs()
 * groups and filters the entries through TodayRules, describes each shown group by a Face, and
 * keeps the old button where an equal Face exists; other faces get a new row from makeRow(). The
 * toggle does not change the fold itself: it calls setShowsAll_, and the new state comes back with
 * later inputs. When that differs from showsAll_, flipMotion_ eases the height. rowsLayout() and
 * flipped() pick the card or the section for the rest of the code.
 */
#include "DozudOru/today/TodayActivitySection.h"

#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressFeel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/today/TodayCardRow.h"
#include "DozudOru/today/TodayActivityTitle.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "ZazorKit/tasks/ActivityFeed.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace today_activity_section {

// The more/less flip: a spring of 0.5 s, damped to 0.85.
constexpr SpringMotion toggleSpring{0.5, 0.85};

}  // namespace today_activity_section

// Builds the row for one face. Nothing updates it afterwards: a change in what it shows gives
// another Face, and with it another button.
QPushButton* TodayActivitySection::makeRow(const Face& face)
{
    const bool board = form_ == Form::board;
    QPushButton* row = board ? new TodayCardRow(card_) : new QPushButton(this);
    if (board)
        PressFeel::give(row);
    row->setObjectName(QStringLiteral("today.activity.row"));
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    // The texts sit in child widgets and the button has none of its own, so screen readers get
    // them from here.
    row->setAccessibleName(face.title);
    row->setAccessibleDescription(face.detail);
    auto* layout = new QHBoxLayout(row);
    if (board) {
        const int pad = int(Theme::Space::m);
        layout->setContentsMargins(pad, pad, pad, pad);
    } else {
        layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    }
    layout->setSpacing(int(Theme::Space::s));
    auto* check = new QLabel(row);
    const int size = TypeScale::size(TypeScale::Style::body);
    check->setPixmap(SymbolTable::icon(u"checkmark.circle.fill", Theme::success()).pixmap(size, size));
    layout->addWidget(check, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The name in semibold, then the rest.
    auto* first = new TodayActivityTitle(face.title, face.title.startsWith(face.name) ? face.name.size() : 0, row);
    // The semibold part is the name's length only when the title begins with the name; otherwise
    // it is 0 and the whole title is drawn in the normal weight.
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
    // The icon and the two texts stand side by side, so the taller one counts. With text lines of
    // 20 and 16 and the spacing of 2, texts is 38; an icon of 17 then adds nothing.
    row->setMinimumHeight(margins.top() + std::max(size, texts) + margins.bottom());
    // The route is copied into the handler. It stays right for a kept row, since the item's id is
    // part of the Face that had to match.
    connect(row, &QPushButton::clicked, this, [this, route = Route::item(face.itemId)] { open_(route); });
    return row;
}

QPushButton* TodayActivitySection::makeToggle(const QString& text, bool showsAll)
{
    // Asks for the opposite of the state the toggle was made for; the rows change only when
    // setInputs() brings that state.
    const auto flip = [this, showsAll] { setShowsAll_(!showsAll); };
    if (form_ == Form::list)
        return TodaySectionParts::link(QStringLiteral("today.activity.more"), text, Theme::primary(),
                                       TypeScale::Style::subheadline, flip, this);
    auto* row = new TodayCardRow(card_);
    PressFeel::give(row);
    row->setObjectName(QStringLiteral("today.activity.more"));
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    auto* label = new QLabel(text, row);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::primary());
    // Presses on the label fall through to the row, which is the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1, Qt::AlignLeft | Qt::AlignVCenter);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A button's own size hint ignores the layout inside it, so the height the label and padding
    // need is set by hand.
    row->setMinimumHeight(layout->sizeHint().height());
    connect(row, &QPushButton::clicked, this, flip);
    return row;
}

// The order matters here: the card and the spring must exist before setInputs(), which places rows
// and may start a flip. showsAll_ begins with the value of the same inputs, so the first call sees
// no flip.
TodayActivitySection::TodayActivitySection(const Inputs& inputs, std::function<void(const Route&)> open,
                                           std::function<void(bool)> setShowsAll, QWidget* parent, Form form)
    : QWidget(parent), form_(form), open_(std::move(open)), setShowsAll_(std::move(setShowsAll)),
      layout_(new QVBoxLayout(this)), showsAll_(inputs.showsAll)
{
    setObjectName(QStringLiteral("today.activity"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(int(Theme::Space::xs));
    header_ = TodaySectionParts::header(L10n::Today::Board::activity(), this);
    layout_->addWidget(header_);
    if (form_ == Form::board) {
        layout_->setSpacing(int(Theme::Space::s));
        card_ = new IslandCard(this);
        card_->setObjectName(QStringLiteral("today.activity.card"));
        card_->stack()->setSpacing(0);
        layout_->addWidget(card_);
    }
    flipMotion_ = new SpringValue(today_activity_section::toggleSpring, 1, this);
    connect(flipMotion_, &SpringValue::moved, this, [this] {
        QWidget* eased = flipped();
        // At rest both limits are lifted, so the height follows the layout again when rows come or
        // go without a flip.
        if (!flipMotion_->running()) {
            eased->setMinimumHeight(0);
            eased->setMaximumHeight(QWIDGETSIZE_MAX);
            return;
        }
        // Held at the height of the moment both ways: growing it clips the
        // rows that come, shrinking it keeps the room of those gone.
        const int to = eased->sizeHint().height();
        // From 200 to 440, a spring value of 0.5 gives 320. A value above 1 passes the target for
        // a moment, and the lower bound keeps the height from going negative.
        eased->setFixedHeight(std::max(0, int(std::lround(flipFrom_ + (to - flipFrom_) * flipMotion_->at()))));
    });
    setInputs(inputs);
}

QVBoxLayout* TodayActivitySection::rowsLayout() const
{
    return card_ ? card_->stack() : layout_;
}

// The rows in their order: after the header in the list, from the top of
// the card on the board, each but the first of the card under its line.
void TodayActivitySection::placeRows()
{
    QVBoxLayout* rows = rowsLayout();
    // In the list the header takes place 0 of the same layout; the card's layout starts with the
    // rows.
    const int first = card_ ? 0 : 1;
    for (qsizetype at = 0; at < rows_.size(); ++at) {
        QPushButton* row = rows_.at(at).button;
        // Only a row out of place is moved. If C joins A and B at the front, C is inserted at the
        // first place, which pushes A and B to where they belong, and neither is touched.
        if (rows->indexOf(row) != first + at) {
            rows->removeWidget(row);
            rows->insertWidget(int(first + at), row);
        }
        if (auto* carded = qobject_cast<TodayCardRow*>(row))
            carded->setTopLine(at > 0);
    }
}

QWidget* TodayActivitySection::flipped()
{
    return card_ ? static_cast<QWidget*>(card_) : this;
}

void TodayActivitySection::easeFlip(int from)
{
    // With no easing, the layout sets the new height directly.
    if (!isVisible() || Motion::reduceMotion())
        return;
    // Stored before the spring moves, since the handler of its moves reads it.
    flipFrom_ = from;
    flipMotion_->moveTo(0, false);
    flipMotion_->moveTo(1, true);
}

void TodayActivitySection::setInputs(const Inputs& inputs)
{
    // Set on each call, so that the header follows a change of language.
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
        // Locale and scheme are part of the Face, so a change of language or appearance matches no
        // old row and all of them are made anew.
        const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.face == face; });
        if (same != rows_.end()) {
            kept.append(*same);
            // Taking the match out means a button is used once even if two faces are equal, and
            // what is left in rows_ at the end is just the rows to delete.
            rows_.erase(same);
        } else {
            kept.append(Row{face, makeRow(face)});
        }
    }
    // Measured before any row is deleted or placed: this is the height the flip starts from.
    const int before = flipped()->height();
    const bool flip = inputs.showsAll != std::exchange(showsAll_, inputs.showsAll);
    // Deleting a button also takes it out of its layout, so placeRows() counts only the rows that
    // stay.
    for (const Row& gone : std::as_const(rows_))
        delete gone.button;
    rows_ = std::move(kept);
    placeRows();
    delete std::exchange(empty_, nullptr);
    // Decided by the groups left after the island filter. On the board there is no such text, and
    // the card simply has no rows.
    if (groups.isEmpty() && !card_) {
        empty_ = TodaySectionParts::text(L10n::Today::Board::activityEmpty(), TypeScale::Style::subheadline,
                                         Theme::textMuted(), this);
        empty_->setObjectName(QStringLiteral("today.activity.empty"));
        layout_->addWidget(empty_);
    }
    // The groups are counted, not the rows shown, so the toggle stays while the list is unfolded.
    // With foldedActivity at 5, 8 groups give more(3) when folded and less() when unfolded; 5
    // groups give no toggle.
    const qsizetype total = groups.size();
    const bool folds = total > TodayRules::foldedActivity;
    const bool showsAll = inputs.showsAll;
    const QString more = !folds ? QString()
        : showsAll          ? L10n::Today::Board::less()
                            : L10n::Today::Board::more(total - TodayRules::foldedActivity);
    // Plays the part that Face plays for a row: the toggle is kept while its text, language and
    // appearance are the same.
    const QString moreFace = more + QLatin1Char('|') + locale + QLatin1Char('|') + QString::number(int(scheme));
    // No alignment lets the toggle fill the card's width; in the list it keeps its own width at
    // the left.
    const Qt::Alignment place = card_ ? Qt::Alignment() : Qt::AlignLeft;
    if (more_ && moreFace_ == moreFace) {
        // Last, after the rows placed above.
        rowsLayout()->removeWidget(more_);
        rowsLayout()->addWidget(more_, 0, place);
    } else {
        delete std::exchange(more_, nullptr);
        moreFace_ = moreFace;
        if (folds) {
            more_ = makeToggle(more, showsAll);
            rowsLayout()->addWidget(more_, 0, place);
        }
    }
    if (flip) {
        // A layout shows the widgets it is given on a later turn: shown now,
        // they count in the height the flip eases to from its first step.
        for (const Row& row : std::as_const(rows_))
            row.button->show();
        if (more_)
            more_->show();
        // Comes last, when the rows and the toggle are in place, because the spring's handler
        // takes its target from the size hint.
        easeFlip(before);
    }
}
