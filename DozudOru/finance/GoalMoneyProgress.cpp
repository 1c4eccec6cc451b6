/*
 * Draws the savings of one goal from a snapshot passed to the constructor: a header with the
 * figures, a progress bar, optional notes and an optional prompt. The whole widget is put together
 * in the constructor and has no way to be updated, so a changed goal or busy state needs a new
 * widget. The helper classes above the constructor paint the bar and the prompt and measure the
 * question. The only way out is the onReach callback, run by the button of the prompt.
 */
#include "DozudOru/finance/GoalMoneyProgress.h"

#include "ZazorKit/finance/FinanceBudgetMath.h"

#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/RowOrColumnLayout.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Goals.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using Components::Schemas::Goal;
using Components::Schemas::GoalMoney;

namespace goal_money_progress {

constexpr int barHeight = 8;

class Bar : public QWidget {
public:
    // The percent and the completion flag are fixed here; paintEvent() only reads them. The bar
    // stretches with its row while its height stays at barHeight.
    Bar(int percent, bool complete) : percent_(percent), complete_(complete)
    {
        setFixedHeight(barHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("goal.money.bar"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the height rounds the ends fully: a height of 8 gives a radius of 4.
        const qreal r = height() / 2.0;
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), r, r);
        painter.fillPath(track, Theme::surface2().current());
        // At zero or below only the empty track is drawn.
        if (percent_ <= 0)
            return;
        QPainterPath fill;
        // The filled part is a share of the current width, so it follows a resize: 25 percent of a
        // bar 200 wide fills 50. A percent above 100 would reach past the right edge, where Qt
        // clips the painting to the widget.
        fill.addRoundedRect(QRectF(0, 0, width() * percent_ / 100.0, height()), r, r);
        painter.fillPath(fill, (complete_ ? Theme::success() : ZazorTokens::Modules::finance().vivid).current());
    }

private:
    int percent_;
    bool complete_;
};

// The box of the question whether the goal is reached.
class Prompt : public QWidget {
public:
    // The fill declared here is the same colour and opacity that paintEvent() draws; a change to
    // one has to be made to the other.
    Prompt() { PaintedFill::declare(this, Theme::success().withOpacity(0.12)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, Theme::success().withOpacity(0.12).current());
    }
};

// The question of the prompt: on one line while the prompt has room for
// it, wrapped only where it has not. A plain wrapping label would measure
// itself at half its line and wrap with room to spare.
class Question : public QLabel {
public:
    // Word wrap stays on so that the label can still break its line when the layout gives it less
    // than sizeHint() asks for.
    explicit Question(const QString& text) : QLabel(text) { setWordWrap(true); }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        // The width of the text on a single line, rounded up so that a fraction of a pixel does
        // not force a wrap, plus both kinds of label margin. A text 143.2 wide without margins
        // asks for 144.
        const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + margins.left() +
                          margins.right() + 2 * margin();
        // The height is worked out for that same width, so it is the height of the unwrapped text
        // and not of the two or more lines a narrower guess would give.
        return {width, heightForWidth(width)};
    }
};

// A saved balance below zero (an account in overdraft) keeps its minus sign.
QString amount(const QString& minor, const QString& asset)
{
    return FinanceText::formatFinanceAmount(minor, asset);
}

}  // namespace goal_money_progress

GoalMoneyProgress::GoalMoneyProgress(const Goal& goal, std::optional<QString> title, bool busy,
                                     std::function<void()> onReach, QWidget* parent)
    : QWidget(parent)
{
    using namespace goal_money_progress;
    setObjectName(QStringLiteral("goal.money.progress"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // A goal without savings leaves an empty widget. It is hidden explicitly, so Qt does not show
    // it along with its parent.
    if (!goal.money) {
        setVisible(false);
        return;
    }
    const GoalMoney& money = *goal.money;
    auto* header = new QHBoxLayout;
    header->setSpacing(int(Theme::Space::s));
    // A title from the caller takes the place of the icon and the general heading. It is elided
    // when the row gets narrow, so the figures beside it keep their room.
    if (title) {
        auto* label = new ElidedLabel(*title);
        ThemedText::apply(label, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
        header->addWidget(label, 1);
    } else {
        auto* icon = new QLabel(this);
        icon->setPixmap(SymbolTable::pixmap(u"banknote", TypeScale::size(TypeScale::Style::subheadline),
                                            Theme::text().current(), devicePixelRatioF()));
        header->addWidget(icon);
        QLabel* label = ThemedText::label(L10n::Goals::Money::title(), TypeScale::Style::subheadline, Theme::text());
        label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
        label->setWordWrap(false);
        header->addWidget(label, 1);
    }
    const QString target = amount(money.target.amount, money.target.asset);
    // One line of even digits, its type shrinking a little before it is cut.
    QLabel* figures = FinanceRows::fittedLabel(
        money.saved ? L10n::Goals::Money::saved({amount(*money.saved, money.target.asset), target}) : target,
        MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline)), 0.8);
    figures->setObjectName(QStringLiteral("goal.money.amounts"));
    // Its whole width beside the title while the row has room.
    figures->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Passing the label its own font back keeps the one fittedLabel() set up and changes only the
    // colour.
    ThemedText::apply(figures, figures->font(), Theme::text());
    header->addWidget(figures);
    layout->addLayout(header);
    // The bar has no parent yet; adding it to the layout of this widget makes this widget its
    // owner.
    layout->addWidget(new Bar(int(FinanceBudgetMath::saved(money)), money.complete));
    // Both an absent and an empty list mean there is nothing to report. A list of USD and EUR is
    // shown as "USD, EUR".
    if (money.missing && !money.missing->isEmpty()) {
        QLabel* missing = ThemedText::label(L10n::Goals::Money::noRate(money.missing->join(QStringLiteral(", "))),
                                            TypeScale::Style::caption, Theme::textMuted());
        missing->setObjectName(QStringLiteral("goal.money.noRate"));
        layout->addWidget(missing);
    }
    // Only the owner sees this note, and only while there is neither a linked account nor a saved
    // sum.
    if (!money.saved && !money.accountId && goal.viewer == Goal::ViewerPayload::owner) {
        QLabel* note = ThemedText::label(L10n::Finance::Piggy::noAccount(), TypeScale::Style::caption, Theme::textMuted());
        note->setObjectName(QStringLiteral("goal.money.noAccount"));
        layout->addWidget(note);
    }
    // Three things must hold: the amount is complete, the goal is still open, and the caller
    // passed a callback. Without the last test the button could call an empty std::function, which
    // throws.
    if (money.complete && goal.status == Goal::StatusPayload::open && onReach) {
        auto* prompt = new Prompt;
        prompt->setObjectName(QStringLiteral("goal.money.prompt"));
        // Side by side with the button at the trailing end while both fit,
        // else the button under the question, at the leading edge.
        auto* row = new RowOrColumnLayout(int(Theme::Space::s), prompt);
        row->setColumnLeading(true);
        row->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
        auto* question = new Question(L10n::Goals::Money::complete());
        ThemedText::apply(question, TypeScale::Style::subheadline, Theme::text());
        question->setObjectName(QStringLiteral("goal.money.question"));
        row->addWidget(question);
        row->addStretch();
        auto* reach = new QPushButton(L10n::Goals::close(), prompt);
        reach->setObjectName(QStringLiteral("goal.money.reach"));
        ZazorButtonRoles::set(reach, ZazorButtonRole::primary);
        // While the caller is busy the button stays visible but cannot be pressed, so onReach is
        // not started from here.
        reach->setEnabled(!busy);
        // The callback is captured by copy because the constructor's parameter is gone by the time
        // of the click.
        connect(reach, &QPushButton::clicked, this, [onReach] { onReach(); });
        row->addWidget(reach);
        layout->addWidget(prompt);
    }
}
