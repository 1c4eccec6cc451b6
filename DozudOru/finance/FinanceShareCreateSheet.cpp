#include "DozudOru/finance/FinanceShareCreateSheet.h"

#include "DozudOru/finance/FinanceRulePicker.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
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
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      save_(new QPushButton(L10n::Finance::Form::save()))
{
    setObjectName(QStringLiteral("finance.share.create"));
    setMinimumSize(480, 360);
    QLabel* title = ThemedText::label(L10n::Finance::Share::new_(), TypeScale::Style::title3, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    name_->setObjectName(QStringLiteral("finance.share.name"));
    name_->setPlaceholderText(L10n::Finance::Share::namePlaceholder());
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Counted in characters as people see them: 60 emoji fit.
        const QString kept = GraphemeText::firstCharacters(text, nameLimit);
        if (kept != text)
            name_->setText(kept);
        refresh();
    });
    connect(rules_, &FinanceRulePicker::ruleChosen, this, [this](FinanceShareRule rule) { rule_ = rule; });
    error_->setObjectName(QStringLiteral("finance.share.error"));
    error_->setWordWrap(true);
    save_->setObjectName(QStringLiteral("finance.share.save"));
    save_->setDefault(true);
    ZazorButtonRoles::set(save_, ZazorButtonRole::primary);
    connect(save_, &QPushButton::clicked, this, &FinanceShareCreateSheet::save);
    auto* cancel = new QPushButton(L10n::Finance::Form::cancel());
    cancel->setObjectName(QStringLiteral("finance.form.cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::secondary);
    connect(cancel, &QPushButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });

    const int pad = int(Theme::Space::l);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(title);
    layout->addSpacing(int(Theme::Space::s));
    layout->addWidget(ThemedText::label(L10n::Finance::Share::name(), TypeScale::Style::subheadline, Theme::textMuted()));
    layout->addWidget(name_);
    layout->addSpacing(int(Theme::Space::s));
    layout->addWidget(ThemedText::label(L10n::Finance::Share::rule(), TypeScale::Style::subheadline, Theme::textMuted()));
    layout->addWidget(rules_);
    layout->addWidget(error_);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save_);
    layout->addLayout(buttons);
    connect(&model_, &FinanceTogetherModel::changed, this, &FinanceShareCreateSheet::refresh);
    refresh();
}

void FinanceShareCreateSheet::refresh()
{
    save_->setEnabled(!busy_ && !model_.offline() && !GraphemeText::spacesTrimmed(name_->text()).isEmpty());
    error_->setText(failure_.value_or(QString()));
    error_->setVisible(failure_.has_value());
}

void FinanceShareCreateSheet::save()
{
    if (!save_->isEnabled())
        return;
    busy_ = true;
    refresh();
    // The request belongs to the model: closing the sheet meanwhile still
    // creates the budget; only this sheet's own state is then gone.
    [](QPointer<FinanceShareCreateSheet> self, FinanceTogetherModel* model, QString name,
       FinanceShareRule rule) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            (void)co_await model->createShare(std::move(name), rule);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        self->busy_ = false;
        if (failure) {
            self->failure_ = FinanceTogetherModel::message(failure);
            self->refresh();
            co_return;
        }
        Q_EMIT self->finished();
        SheetHost::dismissOrHide(self);
    }(QPointer<FinanceShareCreateSheet>(this), &model_, GraphemeText::spacesTrimmed(name_->text()), rule_);
}
