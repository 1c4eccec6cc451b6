/*
 * Lays out a heading row with two buttons above a card that lists either the active or the
 * archived budgets. Everything is read from the finance model once, during construction, and
 * nothing here listens for later changes, so new data shows only in a newly built section. Clicks
 * go out through the two callbacks given to the constructor, while loading is asked of the model
 * directly. The section does not change showArchived_ itself; it only reports the wanted value.
 */
#include "DozudOru/finance/FinanceBudgetsSection.h"

#include "DozudOru/finance/FinanceBudgetCard.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FinanceBudgetsSection::FinanceBudgetsSection(FinanceModel& model, bool showArchived, Open open,
                                             std::function<void(bool)> showArchivedChanged, QWidget* parent)
    : QWidget(parent), model_(model), showArchived_(showArchived), open_(std::move(open)),
      showArchivedChanged_(std::move(showArchivedChanged))
{
    setObjectName(QStringLiteral("finance.budgets"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header());
    layout->addWidget(list());
}

QWidget* FinanceBudgetsSection::header()
{
    namespace B = L10n::Finance::Budgets;
        auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* title = ThemedText::label(B::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    names->addWidget(title);
    names->addWidget(ThemedText::label(B::hint(), TypeScale::Style::caption, Theme::textMuted()));
    layout->addLayout(names, 1);
    QPushButton* toggle = FinanceRows::plainButton(showArchived_ ? B::showActive() : B::showArchived(), QStringLiteral("finance.budgets.toggle"), nullptr);
    connect(toggle, &QPushButton::clicked, this, [this] {
        const bool archived = !showArchived_;
        if (archived) {
            // The model is a parameter and not a capture because a coroutine keeps its parameters
            // in its own frame, while captures would go with this temporary lambda at the first
            // suspension. The section is left out as well, so the load does not depend on it
            // staying alive.
            [](FinanceModel* model) -> QCoro::Task<> { co_await model->loadArchivedBudgets(); }(&model_);
        }
        // Kept as the last step: the screen answers by building a new section, so members of this
        // one should not be used afterwards.
        showArchivedChanged_(archived);
    });
    layout->addWidget(toggle);
    QPushButton* add = FinanceRows::plainButton(B::add(), QStringLiteral("finance.budgets.add"), "plus");
    add->setEnabled(!model_.offline());
    if (model_.offline()) {
        auto* dim = new QGraphicsOpacityEffect(add);
        dim->setOpacity(0.45);
        add->setGraphicsEffect(dim);
    }
    connect(add, &QPushButton::clicked, this, [this] {
        // The button's enabled state was fixed when the row was built, so a connection lost since
        // then has to be checked again at the click.
        if (!model_.offline())
            open_(std::nullopt);
    });
    layout->addWidget(add);
    return row;
}

QWidget* FinanceBudgetsSection::list()
{
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.budgets.list"));
    const QList<FinanceModel::Budget>& budgets = showArchived_ ? model_.archivedBudgets() : model_.budgets();
    if (budgets.isEmpty()) {
        QLabel* empty = ThemedText::label(showArchived_ ? L10n::Finance::Budgets::emptyArchived()
                                                        : L10n::Finance::Budgets::empty(),
                                          TypeScale::Style::subheadline, Theme::textMuted());
        empty->setObjectName(QStringLiteral("finance.budgets.empty"));
        empty->setWordWrap(true);
        empty->setContentsMargins(12, 12, 12, 12);
        card->addWidget(empty);
        return card;
    }
    for (qsizetype i = 0; i < budgets.size(); ++i) {
        // The click handler below keeps its own copy, so it does not depend on the model's list
        // staying unchanged after the section is built.
        const FinanceModel::Budget budget = budgets[i];
        const bool last = i + 1 == budgets.size();
        auto* row = new FinanceBudgetCard(budget, model_.overview(), !last, [this, budget] {
            if (!model_.offline())
                open_(budget);
        });
        if (last) {
            // The key names both the list and its last budget, so the two lists never share one,
            // and a further page that brings a new last card also brings a new key.
            const QString key = (showArchived_ ? QStringLiteral("archived:") : QStringLiteral("active:")) + budget.id;
            // The list choice is captured by value and the model by pointer, so the page load does
            // not reach back into the section.
            FinanceRows::onFirstInView(row, key, [model = &model_, archived = showArchived_] {
                [](FinanceModel* model, bool archived) -> QCoro::Task<> {
                    co_await model->loadMoreBudgets(archived);
                }(model, archived);
            });
        }
        card->addWidget(row);
    }
    return card;
}
