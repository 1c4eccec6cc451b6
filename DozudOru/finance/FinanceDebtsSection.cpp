/*
 * Draws the debts block from the model's lists: a header with two buttons, a card of rows, and the
 * last failure under them. The widgets hold no state of their own; the whole content is thrown
 * away and built again on a change. Model signals, a language change, the open/repaid switch and a
 * repaid request meet in scheduleRebuild, which leads to one queued rebuild. Only the shown list,
 * the busy flag and the failure live on between rebuilds. Requests run as coroutines nobody
 * awaits, so they bring what they need along and check that the section still exists before
 * touching it.
 */
#include "DozudOru/finance/FinanceDebtsSection.h"

#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceDebtDirection;

// The model is kept by reference and must outlive the section. The first rebuild is a direct call,
// so the block has its content on return; those asked for later are queued.
FinanceDebtsSection::FinanceDebtsSection(FinanceTogetherModel& model, OpenSheet openSheet, QWidget* parent)
    : QWidget(parent), model_(model), openSheet_(std::move(openSheet)), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("finance.debts"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    connect(&model_, &FinanceTogetherModel::changed, this, &FinanceDebtsSection::scheduleRebuild);
    rebuild();
}

QString FinanceDebtsSection::subtitle(const Debt& debt)
{
    namespace D = L10n::Finance::Debts;
    // The direction is the one part that is there for any debt. With a note and a due day the line
    // has three parts and two dots; with neither it is the direction alone, without a dot.
    QStringList parts{debt.direction == FinanceDebtDirection::owedToMe ? D::Directions::owed_to_me()
                                                                       : D::Directions::i_owe()};
    if (debt.note)
        parts.append(*debt.note);
    if (debt.dueAt)
        parts.append(D::dueShort({FinanceText::formatFinanceDay(*debt.dueAt)}));
    return parts.join(QStringLiteral(" \u00B7 "));
}

void FinanceDebtsSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Texts are fixed in the labels when they are built, so a new language needs new widgets.
    if (event->type() == QEvent::LanguageChange)
        scheduleRebuild();
}

void FinanceDebtsSection::scheduleRebuild()
{
    // Drawn once after a reload's fields have all landed, and never while a
    // row's button is still delivering its click.
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    // The queued call belongs to this object: if the section is deleted first, Qt drops it.
    QMetaObject::invokeMethod(this, &FinanceDebtsSection::rebuild, Qt::QueuedConnection);
}

void FinanceDebtsSection::rebuild()
{
    // Cleared before the building starts, so that a change arriving meanwhile queues another
    // rebuild instead of being swallowed.
    rebuildQueued_ = false;
    // takeAt gives back the layout item but leaves its widget a child of the section, so both are
    // deleted here. The widget goes at once with its children, hence the queued call.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout_->addWidget(header());
    layout_->addWidget(list());
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.debts.failure"));
        failure->setWordWrap(true);
        layout_->addWidget(failure);
    }
}

QWidget* FinanceDebtsSection::header()
{
    namespace D = L10n::Finance::Debts;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* title = ThemedText::label(D::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    layout->addWidget(title, 1);
    QPushButton* toggle = FinanceRows::plainButton(showSettled_ ? D::showOpen() : D::showSettled(),
                                                   QStringLiteral("finance.debts.toggle"), nullptr);
    connect(toggle, &QPushButton::clicked, this, &FinanceDebtsSection::toggle);
    layout->addWidget(toggle);
    QPushButton* add = FinanceRows::plainButton(D::add(), QStringLiteral("finance.debts.add"), "plus");
    // The state is taken at build time and changes with the next rebuild.
    add->setEnabled(!model_.offline());
    if (model_.offline()) {
        auto* dim = new QGraphicsOpacityEffect(add);
        dim->setOpacity(0.45);
        add->setGraphicsEffect(dim);
    }
    connect(add, &QPushButton::clicked, this, [this] {
        // Asked again at the click, because the model may have gone offline while the rebuild that
        // disables the button is still queued.
        if (!model_.offline())
            openSheet_(FinanceSheet::forDebt(std::nullopt));
    });
    layout->addWidget(add);
    return row;
}

void FinanceDebtsSection::toggle()
{
    // Flipped first, since both the fetch and the rebuild go by the new value. The fetch is not
    // awaited: the rebuild shows what the model holds now, and a later change signal draws the
    // rest. The model is a parameter of the coroutine, not a capture, as captures would die with
    // the temporary lambda.
    showSettled_ = !showSettled_;
    // The repaid debts are fetched afresh on every switch to them.
    if (showSettled_)
        [](FinanceTogetherModel* model) -> QCoro::Task<> { co_await model->loadSettled(); }(&model_);
    scheduleRebuild();
}

QWidget* FinanceDebtsSection::list()
{
    namespace D = L10n::Finance::Debts;
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.debts.list"));
    const QList<Debt>& debts = showSettled_ ? model_.settled() : model_.debts();
    // An empty list returns early, so there is no last row here to ask for a further page.
    if (debts.isEmpty()) {
        QLabel* empty = ThemedText::label(showSettled_ ? D::emptySettled() : D::empty(), TypeScale::Style::subheadline,
                                          Theme::textMuted());
        empty->setObjectName(QStringLiteral("finance.debts.empty"));
        empty->setWordWrap(true);
        empty->setContentsMargins(12, 12, 12, 12);
        card->addWidget(empty);
        return card;
    }
    // The last row has no divider and carries the paging: of 3 debts it is i = 2, where i + 1
    // equals the size.
    for (qsizetype i = 0; i < debts.size(); ++i)
        card->addWidget(row(debts[i], i + 1 == debts.size()));
    return card;
}

QWidget* FinanceDebtsSection::row(const Debt& debt, bool last)
{
    QWidget* row = FinanceRows::row(!last);
    row->setObjectName(QStringLiteral("finance.debt.") + debt.id);
    // The cast is unchecked: it relies on FinanceRows::row giving its widget a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    // Only the name and its line open the debt; the amount and the repaid
    // button beside them do not.
    auto* block = new QWidget;
    auto* texts = new QVBoxLayout(block);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    QLabel* name = ThemedText::label(debt.counterparty.name, TypeScale::Style::body, Theme::text());
    name->setWordWrap(false);
    texts->addWidget(name);
    // The class name is needed, because the local label of the same name hides the method.
    QLabel* subtitle = ThemedText::label(FinanceDebtsSection::subtitle(debt), TypeScale::Style::caption,
                                         Theme::textMuted());
    subtitle->setWordWrap(false);
    texts->addWidget(subtitle);
    // The debt is captured by value: the reference points into the model's list, which may change
    // while the row stands.
    PressButton* open = pressButton([this, debt] { openSheet_(FinanceSheet::forDebt(debt)); }, block);
    open->setObjectName(QStringLiteral("finance.debt.open"));
    open->setAccessibleName(debt.counterparty.name);
    open->setAccessibleDescription(subtitle->text());
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(open, 1);
    const bool repaid = debt.settledAt.has_value();
    // Being repaid outweighs the direction: such an amount is muted and struck out either way. Of
    // the open debts, only those owed to the user get the success colour.
    const DynamicColor& tint = repaid ? Theme::textMuted()
                               : debt.direction == FinanceDebtDirection::owedToMe ? Theme::success()
                                                                                  : Theme::text();
    QLabel* amount = ThemedText::label(FinanceText::formatFinanceAmount(debt.amount, debt.asset),
                                       TypeScale::Style::body, tint);
    QFont font = MonospacedDigits::of(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
    font.setStrikeOut(repaid);
    ThemedText::apply(amount, font, tint);
    amount->setWordWrap(false);
    amount->setObjectName(QStringLiteral("finance.debts.amount"));
    layout->addWidget(amount);
    if (!repaid) {
        auto* settle = new QPushButton(SymbolTable::icon(u"checkmark", Theme::text()), QString());
        settle->setObjectName(QStringLiteral("finance.debts.settle.") + debt.counterparty.name);
        settle->setAccessibleName(L10n::Finance::Debts::settle());
        settle->setToolTip(L10n::Finance::Debts::settle());
        ZazorButtonRoles::set(settle, ZazorButtonRole::secondary);
        settle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The busy flag is the section's, not the row's: one running request disables the button
        // of each open debt.
        settle->setEnabled(!busy_ && !model_.offline());
        connect(settle, &QPushButton::clicked, this, [this, debt] { markRepaid(debt); });
        layout->addWidget(settle);
    }
    row->setAccessibleName(debt.counterparty.name + QStringLiteral(", ") + amount->text());
    // The list's kind is captured as drawn, so a later switch does not send this row's paging to
    // the other list. The inner lambda takes its values as parameters, which the coroutine keeps
    // while it is suspended.
    if (last) {
        FinanceRows::onFirstInView(row, debt.id, [model = &model_, settled = showSettled_] {
            [](FinanceTogetherModel* model, bool settled) -> QCoro::Task<> {
                co_await model->loadMoreDebts(settled);
            }(model, settled);
        });
    }
    return row;
}

// Takes the debt by value, since the button closure that supplies it is destroyed by the rebuild
// while the request still runs.
void FinanceDebtsSection::markRepaid(Debt debt)
{
    // Covers a second click that comes before the queued rebuild has disabled the buttons.
    if (busy_ || model_.offline())
        return;
    busy_ = true;
    failure_.reset();
    scheduleRebuild();
    // A QPointer, because the section may be deleted during the request; the update then still
    // runs to its end.
    [](QPointer<FinanceDebtsSection> self, FinanceTogetherModel* model, Debt debt) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            // Only the version and the flag: nothing else of the debt changes.
            FinanceDebtPatch patch(debt.version);
            patch.settled = true;
            // The debt can be moved away here because its version has already been copied into the
            // patch.
            co_await model->updateDebt(std::move(debt), std::move(patch));
        } catch (...) {
            failure = FinanceTogetherModel::message(std::current_exception());
        }
        if (!self)
            co_return;
        if (!failure)
            Haptics::tap();
        // The flag and the failure change together before a single rebuild, so the buttons come
        // back along with the message. After a success the failure is empty and its label
        // disappears.
        self->busy_ = false;
        self->failure_ = std::move(failure);
        self->scheduleRebuild();
    }(QPointer<FinanceDebtsSection>(this), &model_, std::move(debt));
}
