/*
 * Builds the finance part of a draft once, in the constructor, from the money the model holds at
 * that moment. The amount field exists only when the money has no amount, and each edit in it goes
 * straight to the model under the draft's index. The box does not follow later model changes, so
 * showing them takes a new box.
 */
#include "DozudOru/assistant/cards/MoneyBox.h"

#include "DozudOru/assistant/cards/ResultCardTexts.h"
#include "DozudOru/assistant/cards/ResultCardsModel.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

MoneyBox::MoneyBox(ResultCardsModel& model, int draft, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("assistant.moneyBox.") + QString::number(draft));
    // The draft must exist and have money, since the optional is read without a test here;
    // draftRow and chatCard check it before they make a box.
    const Components::Schemas::AiMoney money = *model.result().drafts.at(draft).money;
    const DynamicColor& ink = ZazorTokens::Modules::finance().ink;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    column->setSpacing(6);
    QLabel* summary = CardStyle::label(this, TypeScale::Style::caption, ink, ResultCardTexts::moneySummary(money));
    summary->setObjectName(QStringLiteral("assistant.money.summary.") + QString::number(draft));
    summary->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    column->addWidget(summary);
    if (const std::optional<QString> budget = ResultCardTexts::budgetLine(money)) {
        QLabel* line = CardStyle::label(this, TypeScale::Style::caption, ink, *budget);
        line->setObjectName(QStringLiteral("assistant.money.budget.") + QString::number(draft));
        column->addWidget(line);
    }
    // With an amount caught there is nothing to ask, so amountField() stays null for such a draft.
    if (money.amount)
        return;
    // Starts from the text the model keeps for this draft, so a box made anew goes on where the
    // last one stopped.
    amount_ = new QLineEdit(model.draftAmounts().value(draft), this);
    amount_->setObjectName(QStringLiteral("assistant.money.") + QString::number(draft));
    amount_->setPlaceholderText(L10n::Finance::Voice::askAmount());
    amount_->setAccessibleName(L10n::Finance::Voice::amount());
    amount_->setFont(TypeScale::font(TypeScale::Style::subheadline));
    // Typing needs a draft that is chosen and not yet completed, and a model that is not busy.
    amount_->setEnabled(model.draftsOn().contains(draft) && !model.busy() && !model.completedDrafts().contains(draft));
    const QPointer<ResultCardsModel> guard(&model);
    // textEdited reports the user's typing only, not setText(), so filling the field from code
    // does not write back to the model.
    connect(amount_, &QLineEdit::textEdited, this, [guard, draft](const QString& text) {
        if (guard)
            guard->setDraftAmount(draft, text);
    });
    column->addWidget(amount_);
}

void MoneyBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), 12), ZazorTokens::Modules::finance().tint.current());
}
