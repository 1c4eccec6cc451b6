/*
 * Edits one debt, or collects the values of a new one, and hands the result to the
 * finance-together model. The constructor builds and connects the controls, and prepare() then
 * fills them once from the debt or the defaults. Direction, person and asset are kept in members,
 * while name, amount, note and due date are read from their widgets when needed. Saving, reopening
 * and deleting all go through run(), which lets one request work at a time and keeps its failure
 * for refresh() to show. refresh() is the one place that sets what is visible and enabled.
 */
#include "DozudOru/finance/FinanceDebtSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "ZazorKit/finance/Money.h"
#include "api/records/ObjectID.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::CreateFinanceDebtBody;
using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceDebtDirection;
using Components::Schemas::FinanceSharePerson;

namespace finance_debt_sheet {

// Used both as the first asset option and as the starting asset of a new debt, so the two agree
// when there is no base asset.
const QString fallbackAsset = QStringLiteral("RUB");

// A line edit that keeps at most `limit` characters as people count them.
void limit(QLineEdit* field, int limit, std::function<void()> changed)
{
    // The field is also the connection's context, so the handler ends with it. setText() does not
    // emit textEdited, so cutting the text does not start the handler again; changed() runs once
    // per edit, after the cut.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit, changed = std::move(changed)](const QString& text) {
        const QString kept = GraphemeText::firstCharacters(text, limit);
        if (kept != text)
            field->setText(kept);
        changed();
    });
}

}  // namespace finance_debt_sheet

// Puts the base asset first, then the accounts' assets in their order without repeats, and last
// the debt's own asset if no account has it. With base RUB, accounts holding USD and RUB, and a
// debt in EUR, the result is RUB, USD, EUR.
QStringList FinanceDebtSheet::assetOptions(const std::optional<QString>& baseAsset, const QList<FinanceAccount>& accounts,
                                           const std::optional<Debt>& debt)
{
    QStringList options{baseAsset.value_or(finance_debt_sheet::fallbackAsset)};
    for (const FinanceAccount& account : accounts) {
        for (const auto& asset : account.assets) {
            if (!options.contains(asset.code))
                options.append(asset.code);
        }
    }
    if (debt && !options.contains(debt->asset))
        options.append(debt->asset);
    return options;
}

// Noon keeps the calendar day steady across time zones. Noon at UTC+3 is stored as 09:00 UTC and
// reads as 19:00 on the same day at UTC+10, while midnight at UTC+3 would already be 21:00 UTC on
// the day before. prepare() turns the stored time back into a local date.
QDateTime FinanceDebtSheet::dueAtNoon(QDate day)
{
    // A noon that a clock change skips moves forward to the next valid time.
    const QDateTime noon(day, QTime(12, 0), QTimeZone::systemTimeZone());
    return noon.isValid() ? noon.toUTC() : QDateTime(day, QTime(12, 0)).toUTC();
}

FinanceDebtSheet::FinanceDebtSheet(FinanceModel& finance, std::optional<Debt> debt, QWidget* parent)
    : QWidget(parent),
      finance_(finance),
      model_(finance.together()),
      debt_(std::move(debt)),
      directions_(new ZazorSegmentedControl),
      person_(new QComboBox),
      name_(new QLineEdit),
      amount_(new QLineEdit),
      assets_(new QComboBox),
      hasDue_(new QCheckBox(L10n::Finance::Debts::due())),
      due_(new QDateEdit),
      note_(new QLineEdit),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      save_(new QPushButton(L10n::Finance::Form::save()))
{
    namespace D = L10n::Finance::Debts;
    setObjectName(QStringLiteral("finance.debtSheet"));
    save_->setObjectName(QStringLiteral("finance.debts.save"));
    connect(save_, &QPushButton::clicked, this, &FinanceDebtSheet::save);
    QVBoxLayout* column =
        FinanceFormFrame::build(this, new QLabel(debt_ ? D::titleEdit() : D::titleNew()), save_);
    // The widget that carries the column, and with it the fields and the action buttons, so
    // refresh() can disable them all in one call during a request.
    form_ = column->parentWidget();
    const auto changed = [this] { refresh(); };

    directions_->setObjectName(QStringLiteral("finance.debts.direction"));
    directions_->setAccessibleName(D::title());
    directions_->addSegment(QStringLiteral("finance.debts.direction.owed_to_me"), D::Directions::owed_to_me());
    directions_->addSegment(QStringLiteral("finance.debts.direction.i_owe"), D::Directions::i_owe());
    connect(directions_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        // The order of the segments matters: index 1 means iOwe here and again in prepare(). No
        // refresh() is needed, since the direction affects neither what is visible nor whether
        // Save is enabled.
        direction_ = index == 1 ? FinanceDebtDirection::iOwe : FinanceDebtDirection::owedToMe;
    });
    column->addWidget(directions_);

    auto* personRow = new QHBoxLayout;
    personRow->addWidget(ThemedText::label(D::person(), TypeScale::Style::body, Theme::text()), 1);
    person_->setObjectName(QStringLiteral("finance.debts.person"));
    person_->setAccessibleName(D::person());
    connect(person_, &QComboBox::activated, this, [this](int index) {
        // The first row, for a name only, carries an empty id. An empty userId_ is what makes
        // refresh() show the name field and save() send the name.
        userId_ = person_->itemData(index).toString();
        refresh();
    });
    personRow->addWidget(person_);
    column->addLayout(personRow);
    name_->setObjectName(QStringLiteral("finance.debts.name"));
    name_->setPlaceholderText(D::namePlaceholder());
    name_->setAccessibleName(D::namePlaceholder());
    finance_debt_sheet::limit(name_, nameLimit, changed);
    column->addWidget(name_);

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(ThemedText::label(L10n::Finance::Form::amount(), TypeScale::Style::body, Theme::text()));
    amount_->setObjectName(QStringLiteral("finance.debts.amount"));
    amount_->setPlaceholderText(QStringLiteral("0"));
    amount_->setAccessibleName(L10n::Finance::Form::amount());
    amount_->setAlignment(Qt::AlignRight);
    connect(amount_, &QLineEdit::textEdited, this, changed);
    connect(amount_, &QLineEdit::returnPressed, this, &FinanceDebtSheet::save);
    amountRow->addWidget(amount_, 1);
    assets_->setObjectName(QStringLiteral("finance.debts.asset"));
    assets_->setAccessibleName(L10n::Finance::Account::asset());
    connect(assets_, &QComboBox::activated, this, [this](int index) {
        asset_ = assets_->itemText(index);
        refresh();
    });
    amountRow->addWidget(assets_);
    column->addLayout(amountRow);

    hasDue_->setObjectName(QStringLiteral("finance.debts.hasDue"));
    ZazorStyle::setSwitch(hasDue_);
    connect(hasDue_, &QCheckBox::toggled, this, changed);
    column->addWidget(hasDue_);
    due_->setObjectName(QStringLiteral("finance.debts.dueDate"));
    due_->setAccessibleName(D::due());
    due_->setCalendarPopup(true);
    // Month names in the interface language, as the rest of the finance area.
    due_->setLocale(FinanceText::financeLocale());
    due_->setDate(QDate::currentDate());
    column->addWidget(due_, 0, Qt::AlignLeft);
    note_->setObjectName(QStringLiteral("finance.debts.noteField"));
    note_->setPlaceholderText(L10n::Finance::Form::note());
    note_->setAccessibleName(L10n::Finance::Form::note());
    finance_debt_sheet::limit(note_, noteLimit, changed);
    column->addWidget(note_);
    column->addWidget(FinanceFormFrame::footer(D::note()));
    error_->setObjectName(QStringLiteral("finance.debts.error"));
    error_->setWordWrap(true);
    column->addWidget(error_);
    // reopen() and remove() read debt_ without a check, so their buttons may exist only when there
    // is a debt. Reopening is offered only for one that is settled.
    if (debt_) {
        auto* actions = new QHBoxLayout;
        if (debt_->settledAt) {
            auto* reopen = new QPushButton(D::reopen());
            reopen->setObjectName(QStringLiteral("finance.debts.reopen"));
            ZazorButtonRoles::set(reopen, ZazorButtonRole::secondary);
            connect(reopen, &QPushButton::clicked, this, &FinanceDebtSheet::reopen);
            actions->addWidget(reopen);
        }
        auto* remove = new QPushButton(L10n::Finance::Form::delete_());
        remove->setObjectName(QStringLiteral("finance.debts.delete"));
        ZazorButtonRoles::set(remove, ZazorButtonRole::destructive);
        connect(remove, &QPushButton::clicked, this, &FinanceDebtSheet::remove);
        actions->addWidget(remove);
        actions->addStretch(1);
        column->addLayout(actions);
    }
    column->addStretch(1);
    setMinimumSize(480, 360);
    resize(520, 620);

    connect(&model_, &FinanceTogetherModel::changed, this, [this] {
        // Queued, so the people list is rebuilt from the event loop and not in the middle of the
        // model's signal. Qt drops the call if the sheet is destroyed first. fillPeople() ends in
        // refresh(), so Save also follows a change in the model's offline state.
        QMetaObject::invokeMethod(this, &FinanceDebtSheet::fillPeople, Qt::QueuedConnection);
    });
    prepare();
}

void FinanceDebtSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prepare();
    // The people list is refreshed while the sheet is open; the model's
    // copy shows meanwhile and stays when the request fails.
    [](QPointer<FinanceDebtSheet> self, FinanceTogetherModel* model) -> QCoro::Task<> {
        // Both pointers are parameters, so they stay in the coroutine's frame after the temporary
        // lambda is gone. Nothing after the wait uses the sheet, which may have closed by then.
        if (self)
            co_await model->loadPeople();
    }(QPointer<FinanceDebtSheet>(this), &model_);
}

void FinanceDebtSheet::prepare()
{
    // Once per sheet: showing it again never overwrites what was typed.
    if (prepared_)
        return;
    // The constructor already calls prepare(), so the later call from showEvent() returns at the
    // check above.
    prepared_ = true;
    if (debt_) {
        direction_ = debt_->direction;
        userId_ = debt_->counterparty.userId.value_or(QString());
        // The name field serves only debts without a linked person. For a linked one the stored
        // name appears in the people list instead, and the field stays empty.
        name_->setText(debt_->counterparty.userId ? QString() : debt_->counterparty.name);
        asset_ = debt_->asset;
        // Put as text for the same asset that minorAmount() later reads it with, so asset_ is set
        // first.
        amount_->setText(Money::amountText(debt_->amount, debt_->asset));
        note_->setText(debt_->note.value_or(QString()));
        hasDue_->setChecked(debt_->dueAt.has_value());
        if (debt_->dueAt)
            due_->setDate(debt_->dueAt->toLocalTime().date());
    } else {
        asset_ = finance_.baseAsset().value_or(finance_debt_sheet::fallbackAsset);
    }
    directions_->setCurrent(direction_ == FinanceDebtDirection::iOwe ? 1 : 0);
    // These two come last because they select their rows by userId_ and asset_, and their closing
    // refresh() reads the amount and the name.
    fillPeople();
    fillAssets();
}

void FinanceDebtSheet::fillPeople()
{
    // Emptying the box does not touch userId_: the handler is connected to activated, which only a
    // user's choice emits. The choice can therefore be restored from userId_ after the refill.
    person_->clear();
    person_->addItem(L10n::Finance::Debts::nameOnly(), QString());
    QSet<QString> listed;
    for (const FinanceSharePerson& person : model_.people()) {
        person_->addItem(person.name.value_or(person.userId), person.userId);
        listed.insert(person.userId);
    }
    // A counterparty no longer offered stays selectable under its stored name.
    if (debt_ && debt_->counterparty.userId && !listed.contains(*debt_->counterparty.userId))
        person_->addItem(debt_->counterparty.name, *debt_->counterparty.userId);
    person_->setCurrentIndex(std::max(0, person_->findData(userId_)));
    refresh();
}

void FinanceDebtSheet::fillAssets()
{
    assets_->clear();
    const QStringList options = assetOptions(finance_.baseAsset(), finance_.activeAccounts(), debt_);
    assets_->addItems(options);
    // asset_ is among the options in both cases: a new debt starts with the first of them, and an
    // existing debt has its own asset added by assetOptions().
    assets_->setCurrentIndex(std::max(0, int(options.indexOf(asset_))));
    refresh();
}

// The text is read against the chosen asset, so the same digits can give another result, or none,
// under a different one. That is why picking an asset also calls refresh().
std::optional<QString> FinanceDebtSheet::minorAmount() const
{
    return Money::readAmount(amount_->text(), asset_);
}

bool FinanceDebtSheet::canSave() const
{
    // Tests only that the amount could be read, not its value. The other side is either a listed
    // person or a typed name that is more than spaces.
    return minorAmount() && (!userId_.isEmpty() || !name_->text().trimmed().isEmpty());
}

// Works out the state of the controls anew from the members and fields, so it can be called at any
// time and any number of times after prepare() has begun. The typed name is only hidden when a
// person is chosen, so it returns if the choice goes back to name only.
void FinanceDebtSheet::refresh()
{
    name_->setVisible(userId_.isEmpty());
    due_->setVisible(hasDue_->isChecked());
    form_->setEnabled(!busy_);
    save_->setEnabled(!busy_ && canSave() && !model_.offline());
    error_->setText(failure_.value_or(QString()));
    error_->setVisible(failure_.has_value());
}

void FinanceDebtSheet::save()
{
    const std::optional<QString> amount = minorAmount();
    // Return in the amount field calls this without the button. The button's state stands in for
    // the conditions of refresh(): no request running, a valid form and a connection.
    if (!amount || !save_->isEnabled())
        return;
    const QString note = note_->text().trimmed();
    const QString name = name_->text().trimmed();
    // The hidden date field still holds a day while the switch is off, so the switch decides and
    // not the field.
    const std::optional<QDateTime> dueAt = hasDue_->isChecked() ? std::optional(dueAtNoon(due_->date())) : std::nullopt;
    if (!debt_) {
        CreateFinanceDebtBody body;
        body.id = ObjectID::make(QDateTime::currentDateTimeUtc());
        body.direction = direction_;
        // Exactly one of the two is sent. The name cannot be blank here, because Save is enabled
        // without a person only when a trimmed name is left.
        if (!userId_.isEmpty())
            body.counterparty.userId = userId_;
        else
            body.counterparty.name = name;
        body.amount = *amount;
        body.asset = asset_;
        if (!note.isEmpty())
            body.note = note;
        body.dueAt = dueAt;
        run([body](FinanceTogetherModel& model) -> QCoro::Task<> { co_await model.createDebt(body); });
        return;
    }
    FinanceDebtPatch::Counterparty counterparty;
    if (!userId_.isEmpty()) {
        // The person's name as the list has it, else the one stored with the debt.
        counterparty.userId = userId_;
        counterparty.name = debt_->counterparty.name;
        for (const FinanceSharePerson& person : model_.people()) {
            if (person.userId == userId_ && person.name) {
                counterparty.name = *person.name;
                break;
            }
        }
    } else {
        counterparty.name = name;
    }
    // Unlike reopen(), this names every field of the form. An emptied note or a switched-off due
    // date goes as an explicit clear, so that it differs from a field the patch does not mention.
    FinanceDebtPatch patch(debt_->version, direction_, counterparty, *amount, asset_,
                           note.isEmpty() ? Patch<QString>::clear() : Patch<QString>::set(note),
                           dueAt ? Patch<QDateTime>::set(*dueAt) : Patch<QDateTime>::clear());
    // The debt and the patch are captured by value, since the work can go on after save() has
    // returned.
    run([debt = *debt_, patch](FinanceTogetherModel& model) -> QCoro::Task<> { co_await model.updateDebt(debt, patch); });
}

void FinanceDebtSheet::reopen()
{
    // Starts from the version alone and sets one field, so unsaved edits in the form are not sent
    // along.
    FinanceDebtPatch patch(debt_->version);
    patch.settled = false;
    run([debt = *debt_, patch](FinanceTogetherModel& model) -> QCoro::Task<> { co_await model.updateDebt(debt, patch); });
}

void FinanceDebtSheet::remove()
{
    run([debt = *debt_](FinanceTogetherModel& model) -> QCoro::Task<> { co_await model.deleteDebt(debt); });
}

// Takes the model as an argument of the work, so the callers capture plain values and not the
// sheet. A second call during a request is ignored, whichever button it comes from.
void FinanceDebtSheet::run(std::function<QCoro::Task<>(FinanceTogetherModel&)> work)
{
    if (busy_)
        return;
    busy_ = true;
    // Cleared before refresh(), so the message of an earlier attempt disappears as soon as the new
    // one starts.
    failure_.reset();
    refresh();
    FinanceTogetherModel* model = &model_;
    FinanceFormFrame::send(
        this, [model, work = std::move(work)]() -> QCoro::Task<> { co_await work(*model); },
        [this](std::optional<QString> failure) {
            busy_ = false;
            // After a success the sheet closes; its controls stay at rest.
            if (!failure) {
                // Returning here skips refresh(), which would enable the form again.
                Haptics::tap();
                return;
            }
            // busy_ is already false, so refresh() shows the message and also unlocks the form
            // with its entries intact for another try.
            failure_ = std::move(failure);
            refresh();
        },
        &FinanceTogetherModel::message);
}
