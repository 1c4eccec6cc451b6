/*
 * Shows a day's timeline as two runs of rows, those ahead and those past, the past folded under a
 * toggle. The section holds the one state, inputs_, and each Run asks it for row counts, keys and
 * faces rather than keeping a copy. A press on the toggle does not change that state itself: it
 * calls setShowsPast, and the fold moves once setInputs brings the new value. From then on the
 * spring, if there is one, drives the chevron's angle and the past rows' opacity, and its landing
 * places the past run once more.
 */
#include "DozudOru/today/TodayTimelineSection.h"

#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/today/TodayPastToggle.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayRowsCard.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "design-system/Appearance.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/ui/SpringValue.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Today.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace today_timeline_section {

// The past unfolds and folds on this spring.
constexpr SpringMotion pastSpring{0.5, 0.85};
// How opaque a past row is drawn, unfolded.
constexpr double pastOpacity = 0.7;

}  // namespace today_timeline_section

// A run's rows, each made with its face and kept while it shows the same.
class TodayTimelineSection::Run : public TodayRowsCard {
public:
    Run(const QString& objectName, TodayTimelineSection& section, bool past)
        : TodayRowsCard(objectName, {}, {}, &section, Frame::plain, int(Theme::Space::s)), section_(section),
          past_(past)
    {
    }

    // The past rows made follow the fold.
    void fade(double opacity)
    {
        // The cast relies on makeRow, which makes nothing but Row.
        for (QWidget* row : madeRows())
            static_cast<Row*>(row)->setOpacity(opacity);
    }

protected:
    qsizetype handedRows() const override { return section_.runRows(past_); }
    qsizetype hiddenRows() const override { return section_.runUnheld(past_); }
    QString rowKey(qsizetype at) const override { return section_.runEntry(past_, at).key; }

    // Changes nothing in the row: it only tells whether the row's face is still the one the
    // section would give it now.
    bool updateRow(QWidget* row, qsizetype at, bool) override
    {
        return static_cast<Row*>(row)->face == section_.runFace(past_, at);
    }

    QWidget* makeRow(qsizetype at, bool) override
    {
        // The current opacity is passed in, so that a row made halfway through the fade matches
        // those already there.
        auto* row = new Row(section_.runFace(past_, at), section_.pastOpacity(), card());
        connect(row, &QAbstractButton::clicked, this, [this, row] { section_.open(row->face.route); });
        return row;
    }

private:
    struct Row : TodayTimelineRow {
        // The base is built before the field, so it reads shown while it is still whole; only then
        // is shown moved into face.
        Row(Face shown, double fadedOpacity, QWidget* parent)
            : TodayTimelineRow(shown.entry, shown.detail, TodayRules::rowHue(shown.entry), shown.badge, parent),
              face(std::move(shown))
        {
            setObjectName(QStringLiteral("today.timeline.row"));
            if (face.faded) {
                auto* opacity = new QGraphicsOpacityEffect(this);
                opacity->setOpacity(fadedOpacity);
                setGraphicsEffect(opacity);
            }
        }
        void setOpacity(double opacity)
        {
            // Rows ahead have no effect, and for them this does nothing.
            if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
                effect->setOpacity(opacity);
        }
        Face face;

    protected:
        // A faded row reached with Tab shows at full strength while there,
        // so that its ring is of the ring's own colour.
        void focusInEvent(QFocusEvent* event) override
        {
            TodayTimelineRow::focusInEvent(event);
            if (QGraphicsEffect* effect = graphicsEffect())
                effect->setEnabled(!FocusRing::shown(*this));
        }
        void focusOutEvent(QFocusEvent* event) override
        {
            TodayTimelineRow::focusOutEvent(event);
            // The effect kept taking opacities from fade while it was off, so the row returns at
            // the current one.
            if (QGraphicsEffect* effect = graphicsEffect())
                effect->setEnabled(true);
        }
    };

    TodayTimelineSection& section_;
    bool past_;
};

// inputs_ is set before setInputs runs, so that first call sees no flip: a past that starts
// unfolded shows at once, without a spring. The call comes last because it uses every widget made
// above.
TodayTimelineSection::TodayTimelineSection(const Inputs& inputs, Actions actions, QWidget* parent)
    : QWidget(parent), inputs_(inputs), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("today.timeline"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));

    header_ = TodaySectionParts::header(L10n::Today::Board::timeline(), this);
    calendar_ = TodaySectionParts::link(QStringLiteral("today.timeline.calendar"), L10n::Today::Board::openCalendar(),
                                        Theme::primary(), TypeScale::Style::subheadline, actions_.openCalendar, this);
    layout->addWidget(TodaySectionParts::headerRow(header_, calendar_, this));
    ahead_ = new Run(QStringLiteral("today.timeline.ahead"), *this, false);
    layout->addWidget(ahead_);
    pastToggle_ = new TodayPastToggle(this);
    pastToggle_->setObjectName(QStringLiteral("today.timeline.past"));
    connect(pastToggle_, &QPushButton::clicked, this, [this] {
        // Noted before the action is called, since the action may lead to setInputs before it
        // returns.
        pastPressed_ = true;
        actions_.setShowsPast(!inputs_.showsPast);
    });
    layout->addWidget(pastToggle_);
    past_ = new Run(QStringLiteral("today.timeline.pastRows"), *this, true);
    layout->addWidget(past_);
    setInputs(inputs);
}

void TodayTimelineSection::setInputs(const Inputs& inputs)
{
    // Compared before inputs_ is overwritten, while movePast runs after, as it reads its target
    // from inputs_. An update that does not flip the past leaves a noted press waiting.
    const bool flipped = inputs.showsPast != inputs_.showsPast;
    inputs_ = inputs;
    if (flipped)
        movePast(std::exchange(pastPressed_, false));
    // The texts are set again on each update, so that they follow a change of language.
    header_->setText(L10n::Today::Board::timeline());
    calendar_->setText(L10n::Today::Board::openCalendar());
    const TodayTimeline::Line& line = inputs_.line;
    ahead_->setVisible(line.aheadCount() > 0);
    ahead_->placeRows();
    pastToggle_->setVisible(line.pastCount() > 0);
    pastToggle_->setText(L10n::Today::Board::past(line.pastCount()));
    pastToggle_->setTurned(inputs_.showsPast);
    // Read after movePast, so that it is the spring's present place: 0 gives 0 degrees, a half
    // gives 90 and 1 gives 180.
    pastToggle_->setAngle(180 * pastShare());
    placePast();
}

double TodayTimelineSection::pastShare() const
{
    if (pastMotion_)
        return pastMotion_->at();
    return inputs_.showsPast ? 1 : 0;
}

bool TodayTimelineSection::pastShown() const
{
    // While folding, showsPast is already false, and the running spring alone keeps the rows there
    // to fade.
    return inputs_.showsPast || (pastMotion_ && pastMotion_->running());
}

double TodayTimelineSection::pastOpacity() const
{
    // The clamp keeps a share that overshoots from going past the full 0.7 or below 0: a share of
    // 0.5 gives 0.35, and 1.04 still gives 0.7. The constant needs its namespace, as the plain
    // name is this method.
    return today_timeline_section::pastOpacity * std::clamp(pastShare(), 0.0, 1.0);
}

// Only a press moves on the spring (with motion reduced, not even that);
// the state changed otherwise, or before any press, shows at once.
void TodayTimelineSection::movePast(bool pressed)
{
    const bool animate = pressed && !Motion::reduceMotion();
    // Without a spring, pastShare follows inputs_ and there is nothing to move. Once there is one,
    // pastShare reads the spring, so a change without motion has to reach it through moveTo too.
    if (!pastMotion_) {
        if (!animate)
            return;
        // inputs_ already holds the new state, so the spring starts at the opposite end: unfolding
        // begins at 0 and goes to 1.
        pastMotion_ = new SpringValue(today_timeline_section::pastSpring, inputs_.showsPast ? 0 : 1, this);
        connect(pastMotion_, &SpringValue::moved, this, &TodayTimelineSection::followPast);
        connect(pastMotion_, &SpringValue::landed, this, &TodayTimelineSection::placePast);
    }
    pastMotion_->moveTo(inputs_.showsPast ? 1 : 0, animate);
}

void TodayTimelineSection::followPast()
{
    pastToggle_->setAngle(180 * pastShare());
    past_->fade(pastOpacity());
}

// Folded rows take no more presses while they fade, and go once faded.
void TodayTimelineSection::placePast()
{
    // Runs on every update and when the spring lands. To hide the rows at the end of a fold, it
    // needs running() to be false by the time landed arrives.
    past_->setVisible(pastShown() && inputs_.line.pastCount() > 0);
    past_->setAttribute(Qt::WA_TransparentForMouseEvents, !inputs_.showsPast);
    past_->placeRows();
}

qsizetype TodayTimelineSection::runRows(bool past) const
{
    const TodayTimeline::Line& line = inputs_.line;
    if (past)
        return pastShown() ? line.past.size() : 0;
    // The rows on now come first, then those next, in one numbering that runEntry and runFace
    // share.
    return line.now.size() + line.next.size();
}

qsizetype TodayTimelineSection::runUnheld(bool past) const
{
    if (past)
        return pastShown() ? inputs_.line.unheldPast : 0;
    return inputs_.line.unheldAhead;
}

// Needs at to be from 0 to below runRows(past). With two rows on now, at 3 is next.at(1). The
// reference points into inputs_, so it must not be kept across setInputs.
const TodayTimeline::Entry& TodayTimelineSection::runEntry(bool past, qsizetype at) const
{
    const TodayTimeline::Line& line = inputs_.line;
    if (past)
        return line.past.at(at);
    return at < line.now.size() ? line.now.at(at) : line.next.at(at - line.now.size());
}

// "Now" on a row on now, how soon on the first row next; past rows fade.
TodayTimelineSection::Face TodayTimelineSection::runFace(bool past, qsizetype at) const
{
    const TodayTimeline::Entry& entry = runEntry(past, at);
    if (past)
        return face(entry, QString(), true);
    const qsizetype onNow = inputs_.line.now.size();
    if (at < onNow)
        return face(entry, L10n::Today::Board::now(), false);
    // With two rows on now, row 2 tells how soon it starts; with none, row 0 does. Later rows have
    // an empty badge.
    return face(entry, at == onNow ? TodayRules::soonText(entry, inputs_.now) : QString(), false);
}

TodayTimelineSection::Face TodayTimelineSection::face(const TodayTimeline::Entry& entry, const QString& badge,
                                                      bool faded) const
{
    // The locale and scheme are not drawn by the row; they are in the face so that a change of
    // language or colours makes it unequal in updateRow. The time itself is left out and counts
    // only through the soon text.
    return {entry,
            TodayRules::rowDetail(entry, inputs_.spaces, Calendar::current()),
            badge,
            faded,
            TodayRules::destination(entry, inputs_.spaces, inputs_.held),
            L10n::locale(),
            Appearance::instance().scheme()};
}

void TodayTimelineSection::open(const std::optional<Route>& route) const
{
    if (route)
        actions_.open(*route);
    else
        actions_.openCalendar();
}
