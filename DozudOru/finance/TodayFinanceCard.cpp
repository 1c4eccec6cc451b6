/*
 * Shows the month's finances as a card and opens the finance screen from it. rebuild() throws the
 * old content away and makes it anew from the finance model, as an empty state without active
 * accounts or as a summary with them. Showing the card, or a change of modules while it is
 * visible, starts load(), which notes the time and asks the model to load; the model's changed
 * signal then leads back to rebuild(). The card keeps no figures of its own besides now_, the time
 * the upcoming operations are measured from.
 */
#include "DozudOru/finance/TodayFinanceCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceBudgetBar.h"
#include "DozudOru/finance/FinanceBudgetText.h"
#include "DozudOru/finance/FinanceCard.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceBudgetMath.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceOperation;

namespace today_finance_card {

// The count of records waiting for review: a full-width line on the
// surface, rounded, over the card's tint.
class ReviewChip : public QWidget {
public:
    explicit ReviewChip(const QString& text)
    {
        setObjectName(QStringLiteral("today.finance.reviewChip"));
        // Declares the same colour that paintEvent() fills the rounded shape with; the two belong
        // together.
        PaintedFill::declare(this, Theme::surface());
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
        QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::text());
        label->setObjectName(QStringLiteral("today.finance.review"));
        label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::Medium));
        layout->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface().current());
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

}  // namespace today_finance_card

// The first rebuild() at the end uses whatever the model already holds, so a card made after the
// finances were loaded has its content at once.
TodayFinanceCard::TodayFinanceCard(AppData& data, QWidget* parent)
    : QWidget(parent), data_(data), layout_(new QVBoxLayout(this)), now_(data.clock().now())
{
    setObjectName(QStringLiteral("today.finance"));
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&data_.finance(), &FinanceModel::changed, this, &TodayFinanceCard::rebuild);
    connect(&data_, &AppData::changed, this, &TodayFinanceCard::rebuild);
    // Finances turned on while the card shows: the month is loaded then.
    connect(&data_, &AppData::modulesChanged, this, [this] {
        // A hidden card can skip this, since showEvent() loads when it is next shown.
        if (isVisible())
            load();
    });
    rebuild();
}

// Runs on each show, so coming back to the card refreshes both the data and now_.
void TodayFinanceCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void TodayFinanceCard::load()
{
    if (!data_.financeEnabled())
        return;
    // Taken only here and in the constructor. A rebuild caused by a model or language change keeps
    // the time of the last load.
    now_ = data_.clock().now();
    // The model is passed as a parameter and not captured: a coroutine copies its parameters into
    // its own frame, while captures would live in the temporary lambda, which is gone after this
    // statement. Nothing waits for the task here; the card learns of new data through
    // FinanceModel::changed.
    [](FinanceModel* model) -> QCoro::Task<> { co_await model->load(); }(&data_.finance());
}

void TodayFinanceCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The labels hold finished, translated texts, so a new language means building them again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void TodayFinanceCard::openFinance()
{
    data_.router().open(Route::finance());
}

void TodayFinanceCard::rebuild()
{
    // Deleting the widget also takes it out of the layout and removes its children. The pointer is
    // cleared right after, because the early return below leaves the card without content and the
    // next rebuild deletes content_ again.
    delete content_;
    content_ = nullptr;
    const FinanceModel& model = data_.finance();
    const std::optional<QString> base = model.baseAsset();
    if (!data_.financeEnabled() || !model.overview() || !base) {
        // The card is folded to zero height and not hidden. Hiding it would make isVisible()
        // false, and turning the finances on would then no longer start a load.
        setFixedHeight(0);
        update();
        return;
    }
    // setFixedHeight(0) had set both the minimum and the maximum, so both are released here; with
    // only one of them reset the card could not grow back properly.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // The base asset is known to be present from here on, which is why summary() and body() take
    // it as a plain string.
    content_ = model.activeAccounts().isEmpty() ? emptyState() : summary(model, *base);
    content_->setParent(this);
    layout_->addWidget(content_);
    update();
}

QWidget* TodayFinanceCard::emptyState()
{
    // Only its chip opens the finance screen.
    auto* frame = new finance_view::Card(18);
    frame->setObjectName(QStringLiteral("today.finance.empty"));
    auto* row = new QHBoxLayout(frame);
    const int pad = int(Theme::Space::m);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(u"wallet.bifold", FinanceText::financeColors().vivid).pixmap(22, 22));
    row->addWidget(icon);
    auto* text = ThemedText::label(L10n::Finance::Today::empty(), TypeScale::Style::caption, Theme::textMuted());
    text->setWordWrap(true);
    // The stretch goes to the text, so it wraps in the room left between the icon and the chip.
    row->addWidget(text, 1);
    auto* chip = new IslandChip(L10n::Finance::addAccount(), false, [this] { openFinance(); });
    chip->setObjectName(QStringLiteral("today.finance.addAccount"));
    row->addWidget(chip);
    return frame;
}

// Puts the heading and its link above the tinted body. The link and the body both end in
// openFinance().
QWidget* TodayFinanceCard::summary(const FinanceModel& model, const QString& base)
{
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* header = new QHBoxLayout;
    auto* title = ThemedText::label(L10n::Finance::Today::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    header->addWidget(title, 1);
    PressButton* all = pressText(L10n::Finance::all(), TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold),
                                 Theme::primary(), [this] { openFinance(); });
    all->setObjectName(QStringLiteral("today.finance.all"));
    header->addWidget(all);
    column->addLayout(header);
    column->addWidget(body(model, base));
    return card;
}

// Stacks the lines from top to bottom: the month's spending, one budget, the upcoming operations
// and the number of records to review. All but the first appear only when there is something to
// show.
QWidget* TodayFinanceCard::body(const FinanceModel& model, const QString& base)
{
    // The whole tinted body opens the finance screen.
    auto* body = new PressCard(FinanceText::financeColors().tint, std::nullopt, 18, [this] { openFinance(); });
    body->setObjectName(QStringLiteral("today.finance.body"));
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    const int pad = int(Theme::Space::m);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(6);
    const DynamicColor& ink = FinanceText::financeColors().ink;
    // Operations in other currencies need the model's rates to be added up in the base asset.
    const auto spent = FinanceMath::monthTotals(model.month(), base, model.rates()).spent;
    auto* spentLine = ThemedText::label(L10n::Finance::Today::spent(FinanceText::formatFinanceMinor(spent, base)),
                                        TypeScale::Style::title3, ink);
    spentLine->setObjectName(QStringLiteral("today.finance.spent"));
    spentLine->setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold)));
    stack->addWidget(spentLine);
    // At most one budget is shown, the one FinanceBudgetMath picks; without a pick the block is
    // left out altogether.
    if (const std::optional<FinanceBudget> hottest = FinanceBudgetMath::hottest(model.budgets()))
        stack->addWidget(budgetBlock(*hottest, model));
    // Measured from now_, the time of the last load, and not from the moment of this rebuild.
    for (const FinanceOperation& operation : FinanceMath::upcoming(model.planned(), now_, 2)) {
        auto* row = new QHBoxLayout;
        // A note names the operation; without one its day does.
        const QString title = operation.note ? *operation.note : FinanceText::formatFinanceDay(operation.at);
        auto* soon = new ClampedLabel(1);
        ThemedText::apply(soon, TypeScale::Style::subheadline, ink);
        soon->setFullText(L10n::Finance::Today::upcoming(title));
        row->addWidget(soon, 1);
        // The tilde marks the amount as approximate. It is shown in the operation's own asset, not
        // converted to the base.
        auto* amount = ThemedText::label(
            QStringLiteral("~") + FinanceText::formatFinanceAmount(operation.from.amount, operation.from.asset),
            TypeScale::Style::subheadline, ink);
        amount->setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)));
        row->addWidget(amount);
        stack->addLayout(row);
    }
    // Counts the flagged operations of the loaded month only. Three flagged out of twenty give a
    // chip with 3; none gives no chip.
    int review = 0;
    for (const FinanceOperation& operation : model.month())
        review += operation.needsReview ? 1 : 0;
    if (review > 0)
        stack->addWidget(new today_finance_card::ReviewChip(L10n::Finance::Today::review(QString::number(review))));
    // Handed over once the stack is complete, as the content the pressable card shows.
    body->setLabel(content);
    return body;
}

// Builds the budget's text line, an optional daily amount beside it and the bar below. The amounts
// are all written in the asset of the budget's limit.
QWidget* TodayFinanceCard::budgetBlock(const FinanceBudget& hottest, const FinanceModel& model)
{
    const DynamicColor& ink = FinanceText::financeColors().ink;
    const QString asset = hottest.limit.asset;
    const QString name = FinanceBudgetText::title(hottest, model.overview());
    // One line, its type shrinking a little before the text would be cut.
    QLabel* line = FinanceRows::fittedLabel(
        L10n::Finance::Today::budget({name, FinanceText::formatFinanceAmount(hottest.progress.spent, asset),
                                      FinanceText::formatFinanceAmount(hottest.limit.amount, asset)}),
        TypeScale::font(TypeScale::Style::subheadline), 0.8);
    // The label's own font is passed back in, so only the colour changes and the fitted type
    // stays.
    ThemedText::apply(line, line->font(), ink);
    auto* budgetRow = new QHBoxLayout;
    budgetRow->setSpacing(0);
    budgetRow->addWidget(line, 1);
    // The remainder is stored as text, so it has to be read as a number before it can be compared.
    const std::optional<Money::Amount> left = Money::minor(hottest.progress.left);
    // The daily amount needs a budget with economy set and at least one minor unit left. A
    // remainder of 1500 shows it; 0, a negative remainder or one that cannot be read does not.
    if (hottest.economy && left && *left >= 1) {
        auto* perDay = ThemedText::label(
            L10n::Finance::Today::budgetPerDay(FinanceText::formatFinanceAmount(hottest.progress.perDay, asset)),
            TypeScale::Style::subheadline, ink);
        perDay->setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)));
        // Always whole on its one line: the budget line beside it gives way.
        perDay->setWordWrap(false);
        // A fixed size policy keeps the layout from squeezing this label; the stretch given to the
        // budget line takes up the change in width instead.
        perDay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        budgetRow->addSpacing(int(Theme::Space::xs));
        budgetRow->addWidget(perDay);
    }
    auto* budget = new QWidget;
    budget->setObjectName(QStringLiteral("today.finance.budget"));
    auto* budgetStack = new QVBoxLayout(budget);
    budgetStack->setContentsMargins(0, 0, 0, 0);
    budgetStack->setSpacing(int(Theme::Space::xs));
    budgetStack->addLayout(budgetRow);
    // Coloured by its level: near the limit, over it.
    auto* bar = new FinanceBudgetBar(hottest.progress);
    bar->setObjectName(QStringLiteral("today.finance.budgetBar"));
    budgetStack->addWidget(bar);
    // Names the whole block for assistive tools with the text of its line, since the plain
    // container has no text of its own.
    budget->setAccessibleName(line->text());
    return budget;
}
