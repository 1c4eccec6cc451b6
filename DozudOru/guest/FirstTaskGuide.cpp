/*
 * Decides when a one-question card is on screen from eligibility, the presence of tasks, the hints
 * model and a stored closed flag; a change to any of them leads to refresh(), which applies
 * shows(). The first task goes through noteItems(), which stores the closed flag and, if the card
 * had been on screen, turns on thanks_; thanks_ alone then keeps the card up. Qt's show and hide
 * events start and cancel the message's timer through thanksGeneration_. The clock and the
 * settings are held by reference, so both must outlive the guide.
 */
#include "DozudOru/guest/FirstTaskGuide.h"

#include "DozudOru/guest/FirstTaskMascot.h"
#include "DozudOru/guest/HintsModel.h"
#include "design-system/ui/RoundedFill.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/Animations.h"
#include "l10n/generated/FirstTaskGuide.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QEvent>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <chrono>

namespace first_task_guide {

const QString hintId = QStringLiteral("today");
constexpr std::chrono::milliseconds thanksFor{2500};
constexpr std::chrono::milliseconds slide{350};
constexpr int slideOffset = 40;
constexpr double bubbleRadius = 18;
constexpr int closeSize = 44;
constexpr int bubbleSide = 14;

// The bubble's words: on one line while the row has room for it, wrapped
// only when it has not. A plain wrapping label asks for a narrower, squarer
// shape and would break even a short question in two.
class BubbleText : public QLabel {
public:
    // One line's width is the text's advance plus both side margins and one spare pixel: a 200
    // pixel text without margins asks for 201. The height is then the label's own for that width.
    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        const int line = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1;
        return {line, heightForWidth(line)};
    }
};

// The guide, the number and both functions are taken by value, so they live in the coroutine and
// not in the caller that has long returned; the clock is a reference and must last through the
// sleep. Callers drop the task, and QCoro lets it run on.
QCoro::Task<> endThanks(QPointer<FirstTaskGuide> guide, Clock& clock, quint64 generation,
                        std::function<bool(quint64)> current, std::function<void()> end)
{
    try {
        co_await clock.sleep(thanksFor);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    // The pointer is tested first because both functions hold a bare `this`: after the guide is
    // destroyed neither may be called.
    if (guide && current(generation))
        end();
}

}  // namespace first_task_guide

// mascot_ takes row_ as its parent, so row_ must stay declared before mascot_ in the class:
// members are built in that order.
FirstTaskGuide::FirstTaskGuide(const QString& userId, bool eligible, bool hasItems, HintsModel* hints, Clock& clock,
                               QSettings& defaults, QWidget* parent)
    : QWidget(parent), key_(QStringLiteral("first-task-guide.") + userId), eligible_(eligible), hasItems_(hasItems),
      clock_(clock), defaults_(defaults), calm_(!Animations::enabled()), row_(new QWidget(this)),
      bubble_(new first_task_guide::BubbleText), close_(new QToolButton), mascot_(new FirstTaskMascot(row_))
{
    setObjectName(QStringLiteral("first-task-guide"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    outer->addWidget(row_);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::s));
    row->addStretch(1);
    auto* bubble = new RoundedFill(Theme::surface2(), first_task_guide::bubbleRadius, row_);
    bubble->setObjectName(QStringLiteral("first-task-guide.bubble"));
    auto* bubbleLayout = new QVBoxLayout(bubble);
    bubbleLayout->setContentsMargins(first_task_guide::bubbleSide, int(Theme::Space::m), first_task_guide::bubbleSide,
                                     int(Theme::Space::m));
    bubble_->setParent(bubble);
    bubble_->setObjectName(QStringLiteral("first-task-guide.text"));
    bubble_->setWordWrap(true);
    // Plain text keeps Qt from reading a translation as markup.
    bubble_->setTextFormat(Qt::PlainText);
    ThemedText::apply(bubble_, TypeScale::Style::subheadline, Theme::text());
    bubbleLayout->addWidget(bubble_);
    row->addWidget(bubble, 0, Qt::AlignVCenter);
    close_->setParent(row_);
    close_->setObjectName(QStringLiteral("first-task-guide.dismiss"));
    close_->setAutoRaise(true);
    close_->setFixedSize(first_task_guide::closeSize, first_task_guide::closeSize);
    connect(close_, &QToolButton::clicked, this, &FirstTaskGuide::close);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    row->addWidget(mascot_, 0, Qt::AlignVCenter);
    // hints_ is still null, so a null model returns early and noteItems() below settles the
    // visibility. With tasks present shows() is false here, offered_ stays false, and noteItems()
    // closes the guide without thanks.
    setHints(hints);
    // A user who already has tasks when the card is first placed never sees it.
    noteItems();
    // A null event means "set everything": words, accessible name, tooltip and icon.
    changeEvent(nullptr);
}

bool FirstTaskGuide::closed() const
{
    return defaults_.value(key_, false).toBool();
}

bool FirstTaskGuide::shows() const
{
    // thanks_ comes first because the message is shown when the other conditions already fail: by
    // then hasItems_ is true and the closed flag is stored.
    return thanks_ || (eligible_ && !hasItems_ && !closed() && hints_ && hints_->shouldShow(first_task_guide::hintId));
}

void FirstTaskGuide::setEligible(bool eligible)
{
    eligible_ = eligible;
    refresh();
}

void FirstTaskGuide::setHasItems(bool hasItems)
{
    // A repeated true must stop here. noteItems() would find the guide closed, call
    // setThanks(false) and cut the running message short.
    if (hasItems == hasItems_)
        return;
    hasItems_ = hasItems;
    noteItems();
}

void FirstTaskGuide::setHints(HintsModel* hints)
{
    if (hints == hints_)
        return;
    // Drops the old model's connections to this guide alone; otherwise a replaced model would
    // still trigger refresh().
    if (hints_)
        disconnect(hints_, nullptr, this, nullptr);
    hints_ = hints;
    if (hints_)
        connect(hints_, &HintsModel::changed, this, &FirstTaskGuide::refresh);
    refresh();
}

void FirstTaskGuide::noteItems()
{
    if (!hasItems_) {
        refresh();
        return;
    }
    // Read before setClosed(true), after which it would always be false. thanks_ is also set
    // before closing, so the refresh inside setClosed() keeps the card up instead of hiding it.
    const bool thank = offered_ && !closed();
    setThanks(thank);
    setClosed(true);
}

void FirstTaskGuide::close()
{
    setClosed(true);
    setThanks(false);
}

void FirstTaskGuide::setClosed(bool closed)
{
    // Each start closes a guide closed before: the defaults are written once.
    if (!defaults_.contains(key_) || this->closed() != closed)
        defaults_.setValue(key_, closed);
    refresh();
}

void FirstTaskGuide::setThanks(bool thanks)
{
    const bool changed = thanks != thanks_;
    thanks_ = thanks;
    // Ending the message early, as close() does, also makes its waiting timer stale.
    if (changed)
        ++thanksGeneration_;
    bubble_->setText(thanks_ ? L10n::FirstTaskGuide::saved() : L10n::FirstTaskGuide::ask());
    mascot_->setWaving(thanks_);
    refresh();
    // While the page is hidden no timer starts here; showEvent() starts it once the message can be
    // seen.
    if (changed && thanks_ && isVisible()) {
        first_task_guide::endThanks(
            QPointer<FirstTaskGuide>(this), clock_, thanksGeneration_,
            [this](quint64 generation) { return generation == thanksGeneration_; }, [this] { setThanks(false); });
    }
}

void FirstTaskGuide::refresh()
{
    setVisible(shows());
}

void FirstTaskGuide::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set on a real show event, not when shows() turns true: a card inside a page that was never
    // opened has asked nothing and earns no thanks.
    offered_ = true;
    slideIn();
    // Back on screen during the saved message: its time starts again.
    if (thanks_) {
        // For example, the message starts as number 1, hiding makes it 2 and this makes it 3. The
        // first timer wakes with 1 and does nothing; the new one holds 3 and gets the full 2500
        // ms.
        ++thanksGeneration_;
        first_task_guide::endThanks(
            QPointer<FirstTaskGuide>(this), clock_, thanksGeneration_,
            [this](quint64 generation) { return generation == thanksGeneration_; }, [this] { setThanks(false); });
    }
}

void FirstTaskGuide::hideEvent(QHideEvent* event)
{
    // Leaving cancels the saved message's timer, which leaves it as it is.
    ++thanksGeneration_;
    QWidget::hideEvent(event);
}

void FirstTaskGuide::slideIn()
{
    // The slide runs at most once per guide. A calm first showing uses it up too, so turning calm
    // off later brings no late slide.
    if (calm_ || appeared_) {
        appeared_ = true;
        row_->move(0, row_->y());
        return;
    }
    appeared_ = true;
    auto* animation = new QPropertyAnimation(row_, "pos", this);
    animation->setDuration(int(first_task_guide::slide.count()));
    // Only x moves, from 40 to 0, the row's place in a layout without side margins. OutCubic is
    // fast at first: halfway, at 175 ms, 5 of the 40 pixels are left.
    animation->setStartValue(QPoint(first_task_guide::slideOffset, row_->y()));
    animation->setEndValue(QPoint(0, row_->y()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FirstTaskGuide::changeEvent(QEvent* event)
{
    if (!event || event->type() == QEvent::LanguageChange) {
        bubble_->setText(thanks_ ? L10n::FirstTaskGuide::saved() : L10n::FirstTaskGuide::ask());
        close_->setAccessibleName(L10n::FirstTaskGuide::dismiss());
        close_->setToolTip(L10n::FirstTaskGuide::dismiss());
    }
    // The icon is made with the muted colour of the moment, so a new palette needs a new icon.
    if (!event || event->type() == QEvent::PaletteChange)
        close_->setIcon(SymbolTable::icon(u"xmark", Theme::textMuted()));
    if (event)
        QWidget::changeEvent(event);
}
