/*
 * Shows a card that introduces the calendar's first steps, one at a time, or all three once it is
 * reopened. A change of the intro, the reopened flag, the hints or the colour scheme ends in
 * refresh(), which empties the rows, decides whether the card is visible and builds the rows anew.
 * Two things outlast the rows: the step introduced last with its day, in the user defaults, and
 * the seen state of the "calendar" hint, in HintsModel. Presses on the rows leave as signals; the
 * card opens nothing itself.
 */
#include "DozudOru/calendar/CalendarIntroCard.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/CalendarWidgets.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Appearance.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Hairline.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString memoryKey = QStringLiteral("calendar-intro-step");
const QString hintId = QStringLiteral("calendar");

// An unset value reads as empty text, which step() below passes on as no memory.
QString stepMemory()
{
    return UserDefaults::standard().value(memoryKey, QString()).toString();
}

constexpr int markSize = 22;

// A done step is a success disc with a check on it, an open one a faint ring
// inside the same circle. Drawn in the appearance's colours of the moment:
// the card draws its rows again when the appearance changes.
QPixmap statusMark(bool done, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels, and the ratio is set before painting so that drawing
    // still uses 22 units: at a ratio of 2 it has 44 by 44 pixels.
    QPixmap mark(QSize(markSize, markSize) * devicePixelRatio);
    mark.setDevicePixelRatio(devicePixelRatio);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, markSize, markSize);
    if (done) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::success().current());
        p.drawEllipse(circle);
        const int check = 11;
        const QPixmap tick = SymbolTable::pixmap(QStringLiteral("checkmark"), check,
                                                 ZazorTokens::successForeground().current(), devicePixelRatio);
        // Centres the check on the disc: (22 - 11) / 2 = 5.5 from each edge.
        p.drawPixmap(QPointF((markSize - check) / 2.0, (markSize - check) / 2.0), tick);
    } else {
        QColor ring = Theme::textMuted().current();
        // Scales the colour's own opacity instead of replacing it, so an already translucent
        // colour gets fainter still.
        ring.setAlphaF(ring.alphaF() * 0.6f);
        p.setPen(QPen(ring, 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the pen's width of 1.5, so the ring's outer edge meets the disc's
        // outline and is not cut off at the pixmap's border.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    return mark;
}

// A part of a row's label: drawn inside the button, read as the button.
QLabel* rowPart(QWidget* row)
{
    auto* part = new QLabel(row);
    // Mouse events pass through to the button beneath, so a press on the text or the mark is a
    // press on the row.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(part);
    return part;
}

}  // namespace

CalendarIntroCard::CalendarIntroCard(HintsModel* hints, std::function<QDateTime()> now, QWidget* parent)
    : QFrame(parent), hints_(hints), now_(std::move(now)), tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("calendar.intro"));
    // The card: the surface in a rounded rectangle, outlined inside its edge.
    setFrameShape(QFrame::NoFrame);
    PaintedFill::declare(this, Theme::surface());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    title_ = new QLabel(this);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("calendar.intro.progress"));
    ThemedText::apply(progress_, TypeScale::Style::caption, Theme::textMuted());
    titles->addWidget(title_);
    titles->addWidget(progress_);
    done_ = new QPushButton(this);
    done_->setObjectName(QStringLiteral("calendar.intro.done"));
    connect(done_, &QPushButton::clicked, this, &CalendarIntroCard::finish);
    header->addLayout(titles, 1);
    header->addWidget(done_);
    layout->addLayout(header);
    layout->addSpacing(int(Theme::Space::xs));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    layout->addLayout(rows_);
    // Without a hints model the card can still appear, but only when reopened.
    if (hints_)
        connect(hints_, &HintsModel::changed, this, &CalendarIntroCard::refresh);
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &CalendarIntroCard::refresh);
    // The first refresh needs the labels, the button and the row layout made above.
    refresh();
}

void CalendarIntroCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path; half a unit of inset keeps the line of width 1 inside the
    // widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ContinuousRoundedRect::path(bounds, Theme::Radius::card);
    p.fillPath(shape, Theme::surface().current());
    p.strokePath(shape, QPen(Theme::border().current(), 1));
}

void CalendarIntroCard::setIntro(const CalendarIntro& intro)
{
    // An equal intro leaves the existing rows alone, so repeated updates do not rebuild buttons
    // that may be in use.
    if (intro_ == intro)
        return;
    intro_ = intro;
    refresh();
}

void CalendarIntroCard::setReopened(bool reopened)
{
    if (reopened_ == reopened)
        return;
    reopened_ = reopened;
    // Listeners run with the new flag set but before the rows are rebuilt.
    Q_EMIT reopenedChanged(reopened);
    refresh();
}

// rememberStep() stores this same text and CalendarIntro::step() compares it as a string, so the
// format must stay the same in both uses.
QString CalendarIntroCard::today() const
{
    // The day in UTC, whatever the user's zone.
    return now_().toUTC().date().toString(Qt::ISODate);
}

std::optional<QString> CalendarIntroCard::step() const
{
    const QString memory = stepMemory();
    return intro_.step(memory.isEmpty() ? std::nullopt : std::optional<QString>(memory), today());
}

// Reopening overrides every other condition. Otherwise the hint must still be due, fewer than two
// steps done, and the open step not held back: with "connect" introduced and finished today, the
// card stays hidden until the next UTC day brings "share".
bool CalendarIntroCard::isShown() const
{
    if (reopened_)
        return true;
    return hints_ && hints_->shouldShow(hintId) && intro_.doneCount() < 2 && step().has_value();
}

void CalendarIntroCard::finish()
{
    // On a card that was not reopened this call does nothing, and only the hint is marked. On a
    // reopened one it returns the card to the ordinary rules, and the hint is marked only if it is
    // still due.
    setReopened(false);
    if (hints_ && hints_->shouldShow(hintId))
        markSeen();
}

void CalendarIntroCard::markSeen()
{
    // The task works on its own copy of the hints pointer and touches no member of the card.
    tasks_->start(QStringLiteral("markSeen"), [hints = hints_](TaskGuard) -> QCoro::Task<> {
        if (hints)
            co_await hints->markSeen(hintId);
    });
}

void CalendarIntroCard::rememberStep()
{
    // A reopened card lists all the steps and so introduces none; nothing is stored then.
    const std::optional<QString> shown = step();
    if (!shown || reopened_)
        return;
    // The day is written only when the step changes, so it remains the day of the first
    // introduction. Rewriting it on each refresh would hold the next step back a day whenever the
    // current one was finished later. The bar in the prefix makes the whole step name match.
    if (!stepMemory().startsWith(*shown + QLatin1Char('|')))
        UserDefaults::standard().setValue(memoryKey, *shown + QLatin1Char('|') + today());
}

void CalendarIntroCard::retireWhenDone()
{
    // Two finished steps of the three use up the hint, even if the card was never visible. While
    // the card is reopened this waits, and the refresh that follows closing it catches up.
    if (!reopened_ && hints_ && hints_->shouldShow(hintId) && intro_.doneCount() >= 2)
        markSeen();
}

// Builds one row as a flat button with labels laid out inside it. The caller connects the signal
// that opens the step and adds the button to the rows.
QPushButton* CalendarIntroCard::row(const QString& step, const QString& title, const QString& hint, bool done)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("calendar.intro.") + step);
    button->setFlat(true);
    button->setMinimumHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A screen reader hears a done step as selected (checked); a click opens
    // the step and never changes that.
    button->setCheckable(true);
    button->setChecked(done);
    // A checkable button flips its state on a click, so this puts it back. `done` is held by value
    // and stays right for the button's life, since a changed intro makes new rows.
    connect(button, &QPushButton::clicked, button, [button, done] { button->setChecked(done); });
    button->setAccessibleName(title);
    button->setAccessibleDescription(hint);

    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    QLabel* mark = rowPart(button);
    mark->setObjectName(QStringLiteral("calendar.intro.mark"));
    // Rendered for the ratio of the screen at this moment, as is the chevron below.
    mark->setPixmap(statusMark(done, devicePixelRatioF()));
    mark->setFixedSize(markSize, markSize);
    row->addWidget(mark);
    // Title and hint keep together, centred in the row's height.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addStretch(1);
    QLabel* heading = rowPart(button);
    heading->setText(title);
    ThemedText::apply(heading, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    texts->addWidget(heading);
    // The hint keeps to one line, cut short with an ellipsis.
    auto* line = new ElidedLabel(hint, button);
    line->setObjectName(QStringLiteral("calendar.intro.hint"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(line);
    ThemedText::apply(line, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(line);
    texts->addStretch(1);
    // The texts take the spare width, which keeps the chevron at the row's far end.
    row->addLayout(texts, 1);
    QLabel* chevron = rowPart(button);
    const int chevronSize = TypeScale::size(TypeScale::Style::caption);
    chevron->setPixmap(SymbolTable::pixmap(QStringLiteral("chevron.right"), chevronSize, Theme::textMuted().current(),
                                           devicePixelRatioF()));
    row->addWidget(chevron);
    return button;
}

void CalendarIntroCard::refresh()
{
    // Runs before the visibility check, so a hidden card keeps no rows from an earlier state.
    CalendarWidgets::clear(rows_);
    retireWhenDone();
    const bool shown = isShown();
    setVisible(shown);
    if (!shown)
        return;
    // Storing the step first does not alter the one read below: a memory that names the open step
    // always yields that step.
    rememberStep();
    title_->setText(L10n::Calendar::Intro::title());
    progress_->setText(L10n::Calendar::Intro::progress(intro_.doneCount()));
    done_->setText(L10n::Calendar::Intro::done());
    // Borderless until two steps are done, then the card's prominent action.
    const bool prominent = intro_.doneCount() >= 2;
    // An ordinary card is hidden once two steps are done, so the prominent look occurs only on a
    // reopened one.
    ZazorButtonRoles::set(done_, prominent ? ZazorButtonRole::primary : ZazorButtonRole::link);
    done_->setFont(TypeScale::font(prominent ? TypeScale::Style::footnote : TypeScale::Style::subheadline,
                                   prominent ? QFont::DemiBold : QFont::Normal));
    const std::optional<QString> current = step();
    // Reopened, each name is wanted; otherwise just the open step, so a single row is built.
    const auto wanted = [this, &current](const QString& name) { return reopened_ || current == name; };
    if (wanted(QStringLiteral("connect"))) {
        QPushButton* button = row(QStringLiteral("connect"), L10n::Calendar::Intro::connect(),
                                  L10n::Calendar::Intro::connectHint(), intro_.connect);
        connect(button, &QPushButton::clicked, this, &CalendarIntroCard::connectRequested);
        rows_->addWidget(button);
    }
    // Reopened, the three rows stand apart by a line each.
    if (reopened_)
        rows_->addWidget(new Hairline(Qt::Horizontal, this));
    if (wanted(QStringLiteral("share"))) {
        QPushButton* button = row(QStringLiteral("share"), L10n::Calendar::Intro::share(),
                                  L10n::Calendar::Intro::shareHint(), intro_.share);
        connect(button, &QPushButton::clicked, this, &CalendarIntroCard::shareRequested);
        rows_->addWidget(button);
    }
    if (reopened_)
        rows_->addWidget(new Hairline(Qt::Horizontal, this));
    if (wanted(QStringLiteral("people"))) {
        QString hint;
        // Names coming in go first, as in "A, B". Without them the row offers an invitation that
        // names the circle, or the general hint when there is no circle to invite into.
        if (!intro_.names.isEmpty())
            hint = L10n::Calendar::Intro::peopleNames(intro_.names.join(QStringLiteral(", ")));
        else if (!intro_.inviteCircle)
            hint = L10n::Calendar::Intro::peopleHint();
        else
            hint = L10n::Calendar::Intro::invite() + QStringLiteral(" \u00B7 ") + intro_.inviteCircle->name;
        QPushButton* button = row(QStringLiteral("people"), L10n::Calendar::Intro::people(), hint, intro_.people);
        connect(button, &QPushButton::clicked, this, [this] {
            // An invitation is asked for only while nobody's busy times come in and a circle
            // exists. In the other cases the press leads to sharing, like the row above. The
            // signal carries the circle, so the receiver need not look it up.
            if (!intro_.people && intro_.inviteCircle)
                Q_EMIT inviteRequested(*intro_.inviteCircle);
            else
                Q_EMIT shareRequested();
        });
        rows_->addWidget(button);
    }
}
