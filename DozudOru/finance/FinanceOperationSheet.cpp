#include "DozudOru/finance/FinanceOperationSheet.h"

#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "ZazorKit/finance/Money.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOperationStatus;

namespace finance_operation_sheet {

const QString fallbackAsset = QStringLiteral("RUB");

FinanceOperationKind kindAt(int index)
{
    switch (index) {
    case 1: return FinanceOperationKind::income;
    case 2: return FinanceOperationKind::transfer;
    default: return FinanceOperationKind::expense;
    }
}

int indexOf(FinanceOperationKind kind)
{
    switch (kind) {
    case FinanceOperationKind::income: return 1;
    case FinanceOperationKind::transfer: return 2;
    case FinanceOperationKind::expense: break;
    }
    return 0;
}

// The minor-unit text of a typed amount as Money reads it (above zero).
std::optional<QString> typed(const QLineEdit* field, const QString& asset)
{
    return Money::readAmount(field->text(), asset);
}

}  // namespace finance_operation_sheet

FinanceOperationSheet::FinanceOperationSheet(FinanceModel& model, std::optional<FinanceOperation> operation,
                                             FinanceOperationKind initialKind, QWidget* parent)
    : QWidget(parent),
      model_(model),
      operation_(std::move(operation)),
      kinds_(new ZazorSegmentedControl(this)),
      account_(new QComboBox(this)),
      amount_(new QLineEdit(this)),
      toLabel_(new QLabel(L10n::Finance::Form::to(), this)),
      toAccount_(new QComboBox(this)),
      toAmountLabel_(new QLabel(L10n::Finance::Form::toAmount(), this)),
      toAmount_(new QLineEdit(this)),
      categoryLabel_(new QLabel(L10n::Finance::Form::category(), this)),
      category_(new QComboBox(this)),
      date_(new QDateTimeEdit(this)),
      note_(new QLineEdit(this)),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      save_(new QPushButton(L10n::Finance::Form::save(), this)),
      delete_(new QPushButton(L10n::Finance::Form::delete_(), this))
{
    setObjectName(QStringLiteral("finance.form"));
    auto* title = ThemedText::label(operation_ ? L10n::Finance::Form::titleEdit() : L10n::Finance::Form::titleNew(),
                                    TypeScale::Style::title3, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    kinds_->addSegment(QStringLiteral("finance.form.kind.expense"), L10n::Finance::Kinds::expense());
    kinds_->addSegment(QStringLiteral("finance.form.kind.income"), L10n::Finance::Kinds::income());
    kinds_->addSegment(QStringLiteral("finance.form.kind.transfer"), L10n::Finance::Kinds::transfer());
    kinds_->setCurrent(finance_operation_sheet::indexOf(operation_ ? operation_->kind : initialKind));
    // A recorded transfer stays a transfer: its legs do not turn into one.
    kinds_->setEnabled(!operation_);
    account_->setObjectName(QStringLiteral("finance.form.account"));
    amount_->setObjectName(QStringLiteral("finance.form.amount"));
    amount_->setPlaceholderText(QStringLiteral("0"));
    toAccount_->setObjectName(QStringLiteral("finance.form.to"));
    toAmount_->setObjectName(QStringLiteral("finance.form.toAmount"));
    category_->setObjectName(QStringLiteral("finance.form.category"));
    date_->setObjectName(QStringLiteral("finance.form.date"));
    date_->setCalendarPopup(true);
    note_->setObjectName(QStringLiteral("finance.form.note"));
    error_->setObjectName(QStringLiteral("finance.form.error"));
    error_->setWordWrap(true);
    save_->setObjectName(QStringLiteral("finance.form.save"));
    save_->setDefault(true);
    ZazorButtonRoles::set(save_, ZazorButtonRole::primary);
    delete_->setObjectName(QStringLiteral("finance.form.delete"));
    ZazorButtonRoles::set(delete_, ZazorButtonRole::destructive);
    delete_->setVisible(operation_.has_value());
    auto* cancel = new QPushButton(L10n::Finance::Form::cancel(), this);
    cancel->setObjectName(QStringLiteral("finance.form.cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::secondary);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setSpacing(int(Theme::Space::s));
    form->addRow(L10n::Finance::Form::account(), account_);
    form->addRow(L10n::Finance::Form::amount(), amount_);
    form->addRow(toLabel_, toAccount_);
    form->addRow(toAmountLabel_, toAmount_);
    form->addRow(categoryLabel_, category_);
    form->addRow(L10n::Finance::Form::date(), date_);
    form->addRow(L10n::Finance::Form::note(), note_);
    auto* note = ThemedText::label(L10n::Finance::Form::recordNote(), TypeScale::Style::footnote, Theme::textMuted());
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(title);
    layout->addWidget(kinds_);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(error_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(kinds_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        kinds_->setCurrent(index);
        fillCategories();
        refresh();
    });
    const auto changedField = [this] { refresh(); };
    connect(account_, &QComboBox::currentIndexChanged, this, changedField);
    connect(toAccount_, &QComboBox::currentIndexChanged, this, changedField);
    connect(amount_, &QLineEdit::textEdited, this, changedField);
    connect(toAmount_, &QLineEdit::textEdited, this, changedField);
    connect(amount_, &QLineEdit::returnPressed, this, &FinanceOperationSheet::save);
    connect(save_, &QPushButton::clicked, this, &FinanceOperationSheet::save);
    connect(delete_, &QPushButton::clicked, this, &FinanceOperationSheet::remove);
    connect(cancel, &QPushButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });
    prepare();
}

FinanceOperationKind FinanceOperationSheet::kind() const
{
    return finance_operation_sheet::kindAt(kinds_->current());
}

QString FinanceOperationSheet::accountAsset(const QString& accountId) const
{
    const std::optional<FinanceModel::Account> account = model_.account(accountId);
    if (account && !account->assets.isEmpty())
        return account->assets.first().code;
    return finance_operation_sheet::fallbackAsset;
}

void FinanceOperationSheet::fillAccounts(QComboBox* box, const QString& selected)
{
    box->clear();
    for (const FinanceModel::Account& account : model_.activeAccounts())
        box->addItem(account.name, account.id);
    // The account an edited record uses stays offered, archived or not.
    if (!selected.isEmpty() && box->findData(selected) < 0) {
        if (const std::optional<FinanceModel::Account> account = model_.account(selected))
            box->addItem(account->name, account->id);
    }
    const int index = box->findData(selected);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

void FinanceOperationSheet::fillCategories()
{
    const QString selected = category_->currentData().toString().isEmpty() && operation_
                                 ? operation_->categoryId.value_or(QString())
                                 : category_->currentData().toString();
    category_->clear();
    category_->addItem(L10n::Finance::noCategory(), QString());
    if (const auto& overview = model_.overview()) {
        const auto categoryKind = kind() == FinanceOperationKind::income ? FinanceCategory::KindPayload::income
                                                                          : FinanceCategory::KindPayload::expense;
        for (const FinanceMath::CategoryOption& option : FinanceMath::categoryOptions(overview->categories, categoryKind))
            category_->addItem(option.label, option.id);
        if (!selected.isEmpty() && category_->findData(selected) < 0) {
            if (const std::optional<QString> name = FinanceRowRules::categoryName(*overview, selected))
                category_->addItem(*name, selected);
        }
    }
    const int index = category_->findData(selected);
    category_->setCurrentIndex(index >= 0 ? index : 0);
}

void FinanceOperationSheet::prepare()
{
    const QList<FinanceModel::Account> active = model_.activeAccounts();
    QString from = active.isEmpty() ? QString() : active.first().id;
    QString to = active.size() > 1 ? active.at(1).id : from;
    date_->setDateTime(QDateTime::currentDateTime());
    if (operation_) {
        from = operation_->from.accountId;
        if (operation_->to)
            to = operation_->to->accountId;
        amount_->setText(Money::amountText(operation_->from.amount, operation_->from.asset));
        if (operation_->to)
            toAmount_->setText(Money::amountText(operation_->to->amount, operation_->to->asset));
        date_->setDateTime(operation_->at.toLocalTime());
        note_->setText(operation_->note.value_or(QString()));
    }
    fillAccounts(account_, from);
    fillAccounts(toAccount_, to);
    fillCategories();
    refresh();
}

void FinanceOperationSheet::refresh()
{
    const bool transfer = kind() == FinanceOperationKind::transfer;
    const QString asset = accountAsset(account_->currentData().toString());
    const QString toAsset = accountAsset(toAccount_->currentData().toString());
    toLabel_->setVisible(transfer);
    toAccount_->setVisible(transfer);
    toAmountLabel_->setVisible(transfer && toAsset != asset);
    toAmount_->setVisible(transfer && toAsset != asset);
    categoryLabel_->setVisible(!transfer);
    category_->setVisible(!transfer);
    amount_->setPlaceholderText(asset);
    toAmount_->setPlaceholderText(toAsset);
    save_->setEnabled(!busy_ && draft().has_value());
    delete_->setEnabled(!busy_);
}

std::optional<FinanceOperationDraft> FinanceOperationSheet::draft(QString* problem) const
{
    const QString accountId = account_->currentData().toString();
    const QString asset = accountAsset(accountId);
    const std::optional<QString> minor = finance_operation_sheet::typed(amount_, asset);
    if (accountId.isEmpty() || !minor) {
        if (problem)
            *problem = L10n::Finance::Errors::amount();
        return std::nullopt;
    }
    FinanceOperationDraft draft;
    draft.kind = kind();
    draft.status = operation_ ? operation_->status : FinanceOperationStatus::actual;
    draft.at = date_->dateTime().toUTC();
    draft.from = FinanceLeg{accountId, asset, *minor};
    if (draft.kind == FinanceOperationKind::transfer) {
        const QString toId = toAccount_->currentData().toString();
        const QString toAsset = accountAsset(toId);
        const std::optional<QString> received =
            toAsset == asset ? minor : finance_operation_sheet::typed(toAmount_, toAsset);
        if (toId.isEmpty() || toId == accountId || !received) {
            if (problem)
                *problem = L10n::Finance::Errors::amount();
            return std::nullopt;
        }
        draft.to = FinanceLeg{toId, toAsset, *received};
    } else {
        const QString category = category_->currentData().toString();
        if (!category.isEmpty())
            draft.categoryId = category;
    }
    if (operation_) {
        draft.objectIds = operation_->objectIds;
        draft.routeId = operation_->routeId;
        draft.shareId = operation_->shareId;
        draft.itemId = operation_->itemId;
        draft.itemOccurrence = operation_->itemOccurrence;
    }
    const QString note = note_->text().trimmed();
    if (!note.isEmpty())
        draft.note = note;
    return draft;
}

void FinanceOperationSheet::save()
{
    if (busy_)
        return;
    QString problem;
    const std::optional<FinanceOperationDraft> made = draft(&problem);
    if (!made) {
        error_->setText(problem);
        return;
    }
    FinanceModel* model = &model_;
    run([model, operation = operation_, draft = *made]() -> QCoro::Task<> {
        if (operation)
            co_await model->replaceOperation(*operation, draft);
        else
            co_await model->createOperation(draft);
    });
}

void FinanceOperationSheet::remove()
{
    if (busy_ || !operation_)
        return;
    FinanceModel* model = &model_;
    run([model, operation = *operation_]() -> QCoro::Task<> { co_await model->deleteOperation(operation); });
}

void FinanceOperationSheet::run(std::function<QCoro::Task<>()> work)
{
    busy_ = true;
    error_->clear();
    refresh();
    // The buttons stay disabled until the request ends: a double click
    // never records twice. A failure keeps every field as typed.
    [](QPointer<FinanceOperationSheet> self, std::function<QCoro::Task<>()> work) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await work();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        self->busy_ = false;
        if (failure) {
            self->error_->setText(FinanceModel::failureText(failure));
            self->refresh();
            co_return;
        }
        Q_EMIT self->finished();
        SheetHost::dismissOrHide(self);
    }(QPointer<FinanceOperationSheet>(this), std::move(work));
}
