#include "DozudOru/finance/TodayFinanceCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceBudgetBar.h"
#include "DozudOru/finance/FinanceBudgetText.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceBudgetMath.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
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

TodayFinanceCard::TodayFinanceCard(AppData& data, QWidget* parent)
    : QWidget(parent), data_(data), layout_(new QVBoxLayout(this)), now_(data.clock().now())
{
    setObjectName(QStringLiteral("today.finance"));
    setCursor(Qt::PointingHandCursor);
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&data_.finance(), &FinanceModel::changed, this, &TodayFinanceCard::rebuild);
    connect(&data_, &AppData::changed, this, &TodayFinanceCard::rebuild);
    // Finances turned on while the card shows: the month is loaded then.
    connect(&data_, &AppData::modulesChanged, this, [this] {
        if (isVisible())
            load();
    });
    rebuild();
}

void TodayFinanceCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
}

void TodayFinanceCard::load()
{
    if (!data_.financeEnabled())
        return;
    now_ = data_.clock().now();
    [](FinanceModel* model) -> QCoro::Task<> { co_await model->load(); }(&data_.finance());
}

void TodayFinanceCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void TodayFinanceCard::openFinance()
{
    data_.router().open(Route::finance());
}

void TodayFinanceCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openFinance();
}

void TodayFinanceCard::paintEvent(QPaintEvent*)
{
    if (!content_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (empty_) {
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Theme::surface().current());
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FinanceText::financeColors().tint.current());
    }
    painter.drawRoundedRect(box, 18, 18);
}

void TodayFinanceCard::rebuild()
{
    delete content_;
    content_ = nullptr;
    const FinanceModel& model = data_.finance();
    const std::optional<QString> base = model.baseAsset();
    if (!data_.financeEnabled() || !model.overview() || !base) {
        setFixedHeight(0);
        update();
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    content_ = new QWidget(this);
    auto* stack = new QVBoxLayout(content_);
    const int pad = int(Theme::Space::m);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(6);
    empty_ = model.activeAccounts().isEmpty();
    PaintedFill::declare(this, empty_ ? Theme::surface() : FinanceText::financeColors().tint);
    const DynamicColor& ink = FinanceText::financeColors().ink;
    if (empty_) {
        auto* row = new QHBoxLayout;
        row->setSpacing(pad);
        auto* icon = new QLabel;
        icon->setPixmap(SymbolTable::icon(u"wallet.bifold", FinanceText::financeColors().vivid).pixmap(22, 22));
        row->addWidget(icon);
        auto* text = ThemedText::label(L10n::Finance::Today::empty(), TypeScale::Style::caption, Theme::textMuted());
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* chip = new IslandChip(L10n::Finance::addAccount(), false, [this] { openFinance(); });
        chip->setObjectName(QStringLiteral("today.finance.addAccount"));
        row->addWidget(chip);
        stack->addLayout(row);
    } else {
        auto* header = new QHBoxLayout;
        auto* title = ThemedText::label(L10n::Finance::Today::title(), TypeScale::Style::headline, ink);
        title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
        header->addWidget(title, 1);
        auto* all = new QPushButton(L10n::Finance::all());
        all->setObjectName(QStringLiteral("today.finance.all"));
        all->setFlat(true);
        all->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        ZazorButtonRoles::set(all, ZazorButtonRole::link);
        connect(all, &QPushButton::clicked, this, &TodayFinanceCard::openFinance);
        header->addWidget(all);
        stack->addLayout(header);
        const auto spent = FinanceMath::monthTotals(model.month(), *base, model.rates()).spent;
        auto* spentLine = ThemedText::label(L10n::Finance::Today::spent(FinanceText::formatFinanceMinor(spent, *base)),
                                            TypeScale::Style::title3, ink);
        spentLine->setObjectName(QStringLiteral("today.finance.spent"));
        spentLine->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
        stack->addWidget(spentLine);
        if (const std::optional<FinanceBudget> hottest = FinanceBudgetMath::hottest(model.budgets())) {
            const QString asset = hottest->limit.asset;
            const QString name = FinanceBudgetText::title(*hottest, model.overview());
            auto* line = ThemedText::label(
                L10n::Finance::Today::budget({name, FinanceText::formatFinanceAmount(hottest->progress.spent, asset),
                                              FinanceText::formatFinanceAmount(hottest->limit.amount, asset)}),
                TypeScale::Style::subheadline, ink);
            auto* budgetRow = new QHBoxLayout;
            budgetRow->addWidget(line, 1);
            const std::optional<Money::Amount> left = Money::minor(hottest->progress.left);
            if (hottest->economy && left && *left >= 1) {
                auto* perDay = ThemedText::label(
                    L10n::Finance::Today::budgetPerDay(FinanceText::formatFinanceAmount(hottest->progress.perDay, asset)),
                    TypeScale::Style::subheadline, ink);
                perDay->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
                budgetRow->addWidget(perDay);
            }
            auto* budget = new QWidget;
            budget->setObjectName(QStringLiteral("today.finance.budget"));
            auto* budgetStack = new QVBoxLayout(budget);
            budgetStack->setContentsMargins(0, 0, 0, 0);
            budgetStack->setSpacing(int(Theme::Space::xs));
            budgetStack->addLayout(budgetRow);
            // Coloured by its level: near the limit, over it.
            auto* bar = new FinanceBudgetBar(hottest->progress);
            bar->setObjectName(QStringLiteral("today.finance.budgetBar"));
            budgetStack->addWidget(bar);
            budget->setAccessibleName(line->text());
            stack->addWidget(budget);
        }
        for (const FinanceOperation& operation : FinanceMath::upcoming(model.planned(), now_, 2)) {
            auto* row = new QHBoxLayout;
            const QString title = operation.note ? *operation.note : FinanceText::formatFinanceDay(operation.at);
            row->addWidget(ThemedText::label(L10n::Finance::Today::upcoming(title), TypeScale::Style::subheadline, ink), 1);
            row->addWidget(ThemedText::label(
                QStringLiteral("~") + FinanceText::formatFinanceAmount(operation.from.amount, operation.from.asset),
                TypeScale::Style::subheadline, ink));
            stack->addLayout(row);
        }
        int review = 0;
        for (const FinanceOperation& operation : model.month())
            review += operation.needsReview ? 1 : 0;
        if (review > 0) {
            stack->addWidget(new today_finance_card::ReviewChip(L10n::Finance::Today::review(QString::number(review))));
        }
    }
    layout_->addWidget(content_);
    update();
}
