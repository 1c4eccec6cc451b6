/*
 * Collects a name and a split rule and hands both to the model as one request. Typing and the
 * model's changed signal lead to refresh(), which derives the button, the error text and the error
 * section from the fields. The button and Return both enter save(), which marks the sheet busy,
 * copies the inputs and sends them. The result callback clears the busy mark and, after a failure,
 * stores the message and redraws.
 */
#include "DozudOru/finance/FinanceShareCreateSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceRulePicker.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceShareRule;

FinanceShareCreateSheet::FinanceShareCreateSheet(FinanceTogetherModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      name_(new QLineEdit),
      rules_(new FinanceRulePicker(FinanceShareRule::equal)),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger()))
{
    namespace S = L10n::Finance::Share;
    setObjectName(QStringLiteral("finance.share.create"));
    const FinanceFormFrame::Grouped frame =
        FinanceFormFrame::grouped(this, S::new_(), QStringLiteral("finance.share.save"), [this] { save(); });
    save_ = frame.confirm;
    const auto section = [&frame](const char* name, const QString& header = {}) {
        return FinanceFormFrame::section(*frame.form, QStringLiteral("finance.share.section.") + QLatin1String(name),
                                         header);
    };

    name_->setObjectName(QStringLiteral("finance.share.name"));
    name_->setPlaceholderText(S::namePlaceholder());
    name_->setAccessibleName(S::name());
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Counted in characters as people see them: 60 emoji fit.
        const QString kept = GraphemeText::firstCharacters(text, nameLimit);
        // setText() does not emit textEdited, so putting the shortened text back cannot enter this
        // slot again.
        if (kept != text)
            name_->setText(kept);
        refresh();
    });
    connect(name_, &QLineEdit::returnPressed, this, &FinanceShareCreateSheet::save);
    section("name", S::name()).rows->addRow(name_);
    connect(rules_, &FinanceRulePicker::ruleChosen, this, [this](FinanceShareRule rule) { rule_ = rule; });
    section("rule", S::rule()).rows->addRow(rules_);
    error_->setObjectName(QStringLiteral("finance.share.error"));
    error_->setWordWrap(true);
    const FinanceFormFrame::Section failure = section("error");
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    setMinimumSize(480, 360);
    resize(480, 360);

    // The button and the error section exist by now; refresh() uses both without a null check.
    connect(&model_, &FinanceTogetherModel::changed, this, &FinanceShareCreateSheet::refresh);
    refresh();
    FinanceFormFrame::orderTabs(this);
}

void FinanceShareCreateSheet::refresh()
{
    // Tests the name trimmed the same way as save() sends it, so a name that trims to nothing
    // never leaves the sheet.
    save_->setEnabled(!busy_ && !model_.offline() && !GraphemeText::spacesTrimmed(name_->text()).isEmpty());
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
}

void FinanceShareCreateSheet::save()
{
    // Return in the name field comes here without the button, so its enabled state serves as the
    // guard against an empty name, an offline model and a second request.
    if (!save_->isEnabled())
        return;
    // An earlier failure stays in view until this attempt ends.
    busy_ = true;
    refresh();
    // The request belongs to the model: closing the sheet meanwhile still
    // creates the budget; only this sheet's own state is then gone.
    FinanceTogetherModel* model = &model_;
    // Name and rule are copied here so the coroutine reads nothing of the sheet, which may be gone
    // while it runs.
    const QString name = GraphemeText::spacesTrimmed(name_->text());
    const FinanceShareRule rule = rule_;
    FinanceFormFrame::send(
        this, [model, name, rule]() -> QCoro::Task<> { (void)co_await model->createShare(name, rule); },
        [this](std::optional<QString> failure) {
            busy_ = false;
            // After a success the sheet closes; its Save stays at rest.
            if (!failure) {
                Haptics::tap();
                return;
            }
            failure_ = std::move(failure);
            refresh();
        },
        &FinanceTogetherModel::message);
}
