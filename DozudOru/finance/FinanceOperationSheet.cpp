/*
 * Builds and drives the sheet in which one finance record is entered, edited or deleted. The
 * fields write what the person does into form_, and fillOptions() and then refresh() bring the
 * pickers, texts and visible rows back in line with it, so form_ is the state and the widgets are
 * its display. fillOptions() has to come first after a change of account or kind, since the lists
 * on offer depend on both. Saving copies the form and hands the copy to a coroutine started by
 * run(), which holds busy_ for the length of the request and then either shows the failure or
 * closes the sheet. Coroutines hold the sheet through a QPointer, because it may be closed while a
 * request is still going.
 */
#include "DozudOru/finance/FinanceOperationSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;

namespace finance_operation_sheet {

// Puts a field's stored text back where it differs from what was typed
// (upper-cased, cut at its cap), with the cursor where it was: setting the
// same text again would move the cursor to the end.
void showStored(QLineEdit* field, const QString& stored)
{
    // Leaving early keeps an ordinary keystroke from touching the field at all. setText() emits
    // textChanged but not textEdited, so the handlers that call this are not entered again.
    if (field->text() == stored)
        return;
    const int cursor = field->cursorPosition();
    field->setText(stored);
    // The stored text may be shorter than the typed one: with the cursor at 5 and a stored text of
    // 3 characters, the cursor lands at 3, the end.
    field->setCursorPosition(std::min<int>(cursor, int(stored.size())));
}

// The order is shared with the segments the constructor adds to kinds_: a chosen index is looked
// up here, and refresh() turns the kind back into an index with indexOf(). Index 2 is transfer in
// both, so a kind added or moved in one place must be added or moved in the other.
const QList<FinanceOperationKind> kinds = {FinanceOperationKind::expense, FinanceOperationKind::income,
                                           FinanceOperationKind::transfer};

// Options of a picker as (text, id); the current id is chosen, or nothing
// when no option has it (the field keeps its value).
void fill(QComboBox* box, const QList<std::pair<QString, QString>>& options, const QString& current)
{
    // Refilling a box does not write to the form: the pickers listen to activated, which Qt emits
    // for a person's choice and not for clear(), addItem() or setCurrentIndex().
    box->clear();
    for (const auto& [text, id] : options)
        box->addItem(text, id);
    // An explicit index is needed even when nothing matches: a combo box selects its first item as
    // soon as one is added to an empty list. findData() gives -1 for an unknown id, and that
    // clears the selection. An empty id matches an option stored with an empty id, such as "no
    // category".
    box->setCurrentIndex(box->findData(current));
}

QLabel* muted(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

// The fee's footer keeps its preview and its note this close.
constexpr int feeFooterSpacing = 6;

// Asks whether to delete; `answer` stands in for the person in tests.
bool confirmDelete(QWidget* parent, std::optional<bool> answer)
{
    // With an answer given, no dialog is opened and no event loop is entered.
    if (answer)
        return *answer;
    QMessageBox box(QMessageBox::Warning, L10n::Finance::Form::delete_(), L10n::Finance::Form::delete_(),
                    QMessageBox::NoButton, parent);
    QPushButton* remove = box.addButton(L10n::Finance::Form::delete_(), QMessageBox::DestructiveRole);
    // Return keeps the operation: the box would make Delete its default.
    box.setDefaultButton(box.addButton(L10n::Finance::Form::cancel(), QMessageBox::RejectRole));
    // exec() blocks in its own event loop until the box closes. Escape counts as the button with
    // the reject role, so it leads to false just as Cancel does.
    box.exec();
    return box.clickedButton() == remove;
}

}  // namespace finance_operation_sheet

// Fills the form first, then makes the fields from it, then lays them out, and only then shows the
// state. The order matters: amountField() copies its starting text out of form_, and refresh()
// uses header_, save_ and groups_, which are set while build() runs. The widgets created here
// without a parent get one when they are placed in the layouts.
FinanceOperationSheet::FinanceOperationSheet(FinanceModel& model, std::optional<FinanceOperation> operation,
                                             FinanceOperationKind initialKind, QWidget* parent)
    : QWidget(parent),
      model_(model),
      kinds_(new ZazorSegmentedControl),
      asset_(new QComboBox),
      assetFixed_(new QLabel),
      toAsset_(new QComboBox),
      toAssetFixed_(new QLabel),
      rate_(finance_operation_sheet::muted({})),
      preview_(ThemedText::label({}, TypeScale::Style::subheadline, Theme::text())),
      recordNote_(finance_operation_sheet::muted(L10n::Finance::Form::recordNote())),
      date_(new QDateEdit),
      planned_(new QCheckBox(L10n::Finance::plannedLong())),
      shared_(new QCheckBox(L10n::Finance::Form::shared())),
      sharedFooter_(finance_operation_sheet::muted({})),
      originalAsset_(new QLineEdit),
      originalHint_(finance_operation_sheet::muted(L10n::Finance::Form::originalHint())),
      routeName_(new QLineEdit),
      note_(new QLineEdit),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      delete_(new QPushButton(L10n::Finance::Form::delete_()))
{
    setObjectName(QStringLiteral("finance.form"));
    form_ = FinanceOperationForm::prepared(inputs(), std::move(operation), initialKind, QDateTime::currentDateTime());
    kinds_->setObjectName(QStringLiteral("finance.form.kind"));
    kinds_->addSegment(QStringLiteral("finance.form.kind.expense"), L10n::Finance::Kinds::expense());
    kinds_->addSegment(QStringLiteral("finance.form.kind.income"), L10n::Finance::Kinds::income());
    kinds_->addSegment(QStringLiteral("finance.form.kind.transfer"), L10n::Finance::Kinds::transfer());
    connect(kinds_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        // chooseKind() drops the category, because expense and income have separate lists;
        // fillOptions() then loads the list of the new kind, and refresh() shows the groups that
        // belong to it.
        form_.chooseKind(finance_operation_sheet::kinds.value(index));
        fillOptions();
        refresh();
    });

    account_ = picker(QStringLiteral("finance.form.account"), [this](const QString& id) { form_.chooseAccount(inputs(), id); });
    asset_->setObjectName(QStringLiteral("finance.form.asset"));
    // activated rather than currentIndexChanged, so that fillOptions() rebuilding this list cannot
    // overwrite the asset in the form. Nothing else on offer depends on the asset, so a refresh()
    // is enough here.
    connect(asset_, &QComboBox::activated, this, [this](int index) {
        form_.asset = asset_->itemData(index).toString();
        refresh();
    });
    amount_ = amountField(QStringLiteral("finance.form.amount"), &FinanceOperationForm::amount);
    toAccount_ = picker(QStringLiteral("finance.form.to"), [this](const QString& id) { form_.chooseToAccount(inputs(), id); });
    toAsset_->setObjectName(QStringLiteral("finance.form.toAsset"));
    connect(toAsset_, &QComboBox::activated, this, [this](int index) {
        form_.toAsset = toAsset_->itemData(index).toString();
        refresh();
    });
    toAmount_ = amountField(QStringLiteral("finance.form.toAmount"), &FinanceOperationForm::toAmount);
    fee_ = amountField(QStringLiteral("finance.form.fee"), &FinanceOperationForm::fee);
    feeAccount_ = picker(QStringLiteral("finance.form.feeAccount"), [this](const QString& id) { form_.feeAccountId = id; });
    preview_->setObjectName(QStringLiteral("finance.form.preview"));
    category_ = picker(QStringLiteral("finance.form.category"), [this](const QString& id) { form_.categoryId = id; });
    object_ = picker(QStringLiteral("finance.form.object"), [this](const QString& id) { form_.objectId = id; });
    date_->setObjectName(QStringLiteral("finance.form.date"));
    date_->setCalendarPopup(true);
    date_->setLocale(FinanceText::financeLocale());
    // Set before the signal is connected, so showing the stored day does not write it back to the
    // form.
    date_->setDate(form_.day.toLocalTime().date());
    connect(date_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // The picker gives a date alone, so the time of day is carried over from the old value:
        // 14:30 on the 3rd becomes 14:30 on the 5th. Both steps use local time, so that the day
        // shown and the day stored agree.
        form_.day = QDateTime(date, form_.day.toLocalTime().time());
    });
    planned_->setObjectName(QStringLiteral("finance.form.planned"));
    ZazorStyle::setSwitch(planned_);
    // Checked before toggled is connected: the handler calls refresh(), which needs the groups
    // that build() has yet to make.
    planned_->setChecked(form_.planned);
    connect(planned_, &QCheckBox::toggled, this, [this](bool on) {
        form_.planned = on;
        refresh();
    });
    shared_->setObjectName(QStringLiteral("finance.form.shared"));
    ZazorStyle::setSwitch(shared_);
    // clicked, not toggled: refresh() sets this switch from the form, and toggled would report
    // that as a choice and write to shareId. Switching on takes the first active share, and
    // switching off empties the id, which stands for not shared.
    connect(shared_, &QCheckBox::clicked, this, [this](bool on) {
        const auto shares = inputs().activeShares;
        form_.shareId = on && !shares.isEmpty() ? shares.first().id : QString();
        refresh();
    });
    share_ = picker(QStringLiteral("finance.form.share"), [this](const QString& id) { form_.shareId = id; });
    originalAsset_->setObjectName(QStringLiteral("finance.form.originalAsset"));
    originalAsset_->setPlaceholderText(QStringLiteral("USD"));
    originalAsset_->setAlignment(Qt::AlignRight);
    originalAsset_->setText(form_.originalAsset);
    connect(originalAsset_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setOriginalAsset(text);
        // The setter may store something other than what was typed, so the field is brought back
        // to the stored text after each edit.
        finance_operation_sheet::showStored(originalAsset_, form_.originalAsset);
    });
    originalAmount_ = amountField(QStringLiteral("finance.form.originalAmount"), &FinanceOperationForm::originalAmount);
    route_ = picker(QStringLiteral("finance.form.route"), [this](const QString& id) { form_.routeId = id; });
    routeName_->setObjectName(QStringLiteral("finance.form.routeName"));
    routeName_->setPlaceholderText(L10n::Finance::Routes::namePlaceholder());
    connect(routeName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setRouteName(text);
        finance_operation_sheet::showStored(routeName_, form_.routeName);
    });
    note_->setObjectName(QStringLiteral("finance.form.note"));
    note_->setPlaceholderText(L10n::Finance::Form::note());
    note_->setText(form_.note);
    connect(note_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setNote(text);
        finance_operation_sheet::showStored(note_, form_.note);
    });
    error_->setObjectName(QStringLiteral("finance.form.error"));
    error_->setWordWrap(true);

    build();

    // A load that ends while the form is open brings new options.
    connect(&model_, &FinanceModel::changed, this, [this] {
        fillOptions();
        refresh();
    });
    fillOptions();
    refresh();
}

// Makes the frame with its title bar and save button, then puts the groups in it. refresh() relies
// on header_ and save_ from here, so it must not run earlier.
void FinanceOperationSheet::build()
{
    const FinanceFormFrame::Grouped frame =
        FinanceFormFrame::grouped(this, QString(), QStringLiteral("finance.form.save"), [this] { save(); });
    header_ = frame.bar;
    save_ = frame.confirm;
    delete_->setObjectName(QStringLiteral("finance.form.delete"));
    ZazorButtonRoles::set(delete_, ZazorButtonRole::destructive);
    connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
    addSections(*frame.form);
    setMinimumSize(480, 360);
    resize(560, 720);
}

// Makes one section and records it twice: its box in groups_, by which refresh() shows or hides
// the whole section, and its rows in rows_, which showRow() searches for a single field. A section
// made some other way would be out of reach of both. The area below the rows is handed back
// through `under` when the caller asks for it.
QFormLayout* FinanceOperationSheet::addGroup(AdaptiveForm& sections, Group group, const QString& name,
                                             const QString& header, QVBoxLayout** under)
{
    const FinanceFormFrame::Section made =
        FinanceFormFrame::section(sections, QStringLiteral("finance.form.section.") + name, header);
    groups_[std::size_t(group)] = made.box;
    rows_.append(made.rows);
    if (under)
        *under = made.under;
    return made.rows;
}

void FinanceOperationSheet::addSections(AdaptiveForm& sections)
{
    namespace F = L10n::Finance;
    // The picker and the fixed label share one row, and refresh() decides which of the two is
    // seen. As they sit in a nested layout, showRow() cannot find them by widget; their visibility
    // is set directly.
    const auto assetRow = [](QComboBox* picker, QLabel* fixed) {
        auto* row = new QHBoxLayout;
        row->addWidget(picker);
        row->addWidget(fixed);
        row->addStretch(1);
        return row;
    };
    addGroup(sections, Group::kind, QStringLiteral("kind"))->addRow(kinds_);
    QFormLayout* rows = addGroup(sections, Group::account, QStringLiteral("account"));
    rows->addRow(F::Form::account(), account_);
    rows->addRow(F::Account::asset(), assetRow(asset_, assetFixed_));
    rows->addRow(F::Form::amount(), amount_);
    rows = addGroup(sections, Group::transfer, QStringLiteral("transfer"));
    rows->addRow(F::Form::to(), toAccount_);
    rows->addRow(F::Account::asset(), assetRow(toAsset_, toAssetFixed_));
    rows->addRow(F::Form::toAmount(), toAmount_);
    rows->addRow(QString(), rate_);
    // One pointer serves several sections in turn. It must be passed to addGroup() again before it
    // is used for the next section, or the footer would land under the previous one.
    QVBoxLayout* under = nullptr;
    rows = addGroup(sections, Group::fee, QStringLiteral("fee"), {}, &under);
    rows->addRow(F::Form::fee(), fee_);
    rows->addRow(F::Form::feeAccount(), feeAccount_);
    under->setSpacing(finance_operation_sheet::feeFooterSpacing);
    // The balance preview and the note are in the transfer-only fee group, so they disappear with
    // it whatever their own visibility.
    under->addWidget(preview_);
    under->addWidget(recordNote_);
    rows = addGroup(sections, Group::category, QStringLiteral("category"));
    rows->addRow(F::Form::category(), category_);
    rows->addRow(F::Form::object(), object_);
    rows = addGroup(sections, Group::date, QStringLiteral("date"));
    rows->addRow(F::Form::date(), date_);
    rows->addRow(QString(), planned_);
    rows = addGroup(sections, Group::shared, QStringLiteral("shared"), {}, &under);
    rows->addRow(QString(), shared_);
    rows->addRow(F::Form::share(), share_);
    under->addWidget(sharedFooter_);
    rows = addGroup(sections, Group::original, QStringLiteral("original"), F::Form::original(), &under);
    rows->addRow(F::Form::originalAsset(), originalAsset_);
    rows->addRow(F::Form::originalAmount(), originalAmount_);
    under->addWidget(originalHint_);
    rows = addGroup(sections, Group::route, QStringLiteral("route"));
    rows->addRow(F::Form::route(), route_);
    rows->addRow(QString(), routeName_);
    addGroup(sections, Group::note, QStringLiteral("note"), F::Form::note())->addRow(note_);
    addGroup(sections, Group::error, QStringLiteral("error"))->addRow(error_);
    addGroup(sections, Group::remove, QStringLiteral("delete"), {}, &under);
    under->addWidget(delete_, 0, Qt::AlignLeft);
}

// Shows or hides a field together with its label. The caller need not know the section: the forms
// in rows_ are tried in turn, and one that doesn't hold the field reports row -1 and is passed
// over. Hiding the widget alone would leave its label standing.
void FinanceOperationSheet::showRow(QWidget* field, bool shown)
{
    for (QFormLayout* rows : std::as_const(rows_)) {
        int row = -1;
        QFormLayout::ItemRole role;
        rows->getWidgetPosition(field, &row, &role);
        if (row >= 0)
            rows->setRowVisible(row, shown);
    }
}

FinanceOperationForm::Inputs FinanceOperationSheet::inputs() const
{
    // A fresh snapshot by value, in the order in which Inputs declares its members. Callers take
    // it once and use it throughout, so that one pass works from one state of the model.
    return {model_.overview(), model_.routes(), model_.together().activeShares()};
}

// Makes a text field tied to one text member of the form through a pointer to member, so one
// handler serves the amounts and the fee. The text is stored as typed, without any check; whether
// it reads as an amount is decided by the form when a value is needed.
QLineEdit* FinanceOperationSheet::amountField(const QString& name, QString FinanceOperationForm::*field)
{
    auto* edit = new QLineEdit(form_.*field);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        form_.*field = text;
        refresh();
    });
    // Return goes straight to save() and so bypasses a disabled save button; save() tests the
    // button itself for this reason.
    connect(edit, &QLineEdit::returnPressed, this, &FinanceOperationSheet::save);
    return edit;
}

// Makes a picker that passes the chosen id to `chosen` and then redraws the form. It starts empty
// and gets its options from fillOptions().
QComboBox* FinanceOperationSheet::picker(const QString& name, std::function<void(const QString&)> chosen)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    connect(box, &QComboBox::activated, this, [this, box, chosen](int index) {
        // The id is read and stored before fillOptions(), which clears this very box and selects
        // again by what the form then holds.
        chosen(box->itemData(index).toString());
        fillOptions();
        refresh();
    });
    return box;
}

// Rebuilds the options of the pickers from the model and selects in each what the form holds. It
// writes nothing to the form, so an id with no option leaves its picker blank while the value
// stays.
void FinanceOperationSheet::fillOptions()
{
    using finance_operation_sheet::fill;
    const FinanceOperationForm::Inputs in = inputs();
    QList<std::pair<QString, QString>> accounts;
    for (const auto& account : form_.accounts(in))
        accounts.append({account.name, account.id});
    fill(account_, accounts, form_.accountId);
    fill(toAccount_, accounts, form_.toId);
    fill(feeAccount_, accounts, form_.feeAccountId);
    const auto assets = [](const std::optional<FinanceOperationForm::Account>& account) {
        QList<std::pair<QString, QString>> codes;
        // No account, or one that is not found, gives an empty list and so a picker without a
        // choice.
        if (account) {
            for (const auto& asset : account->assets)
                codes.append({asset.code, asset.code});
        }
        return codes;
    };
    fill(asset_, assets(form_.account(in, form_.accountId)), form_.asset);
    fill(toAsset_, assets(form_.account(in, form_.toId)), form_.toAsset);

    QList<std::pair<QString, QString>> categories{{L10n::Finance::noCategory(), QString()}};
    QList<std::pair<QString, QString>> objects{{L10n::Finance::Form::noObject(), QString()}};
    if (in.overview) {
        // A transfer falls in with expense here, which has no visible effect: refresh() hides the
        // category group for transfers.
        const auto kind = form_.kind == FinanceOperationKind::income ? FinanceCategory::KindPayload::income
                                                                      : FinanceCategory::KindPayload::expense;
        for (const FinanceMath::CategoryOption& option : FinanceMath::categoryOptions(in.overview->categories, kind))
            categories.append({option.label, option.id});
        for (const auto& object : in.overview->objects) {
            if (!object.archived)
                objects.append({object.name, object.id});
        }
    }
    // An archived category or object is never offered, even the one the
    // record holds: the picker then shows no choice and the record keeps it
    // until another is picked.
    fill(category_, categories, form_.categoryId);
    fill(object_, objects, form_.objectId);
    QList<std::pair<QString, QString>> routes{{L10n::Finance::Form::noRoute(), QString()}};
    for (const auto& route : form_.routes(in))
        routes.append({route.name, route.id});
    // This last option carries the marker id rather than the id of a real route. Choosing it makes
    // refresh() show the name field and makes saveNow() settle on a real id before the record is
    // written.
    routes.append({L10n::Finance::Form::newRoute(), FinanceOperationForm::newRoute});
    fill(route_, routes, form_.routeId);
    QList<std::pair<QString, QString>> shares;
    for (const auto& share : in.activeShares)
        shares.append({share.name, share.id});
    fill(share_, shares, form_.shareId);
}

// Derives titles, texts, visibility and enabled states from the form, busy_ and failure_. It can
// be called at any time after build() and as often as needed. It leaves the text in the line edits
// alone, so it may run on a keystroke without disturbing the cursor.
void FinanceOperationSheet::refresh()
{
    const FinanceOperationForm::Inputs in = inputs();
    const FinanceOperationKind kind = form_.kind;
    const bool transfer = kind == FinanceOperationKind::transfer;
    const bool expense = kind == FinanceOperationKind::expense;
    // Editing is tested first, so an existing transfer gets the edit title and not the one for a
    // new transfer.
    const QString title = form_.operation ? L10n::Finance::Form::titleEdit()
                          : transfer      ? L10n::Finance::transfer()
                                          : L10n::Finance::Form::titleNew();
    header_->titleLabel()->setText(title);
    setWindowTitle(title);
    kinds_->setCurrent(int(finance_operation_sheet::kinds.indexOf(kind)));
    for (QFormLayout* rows : std::as_const(rows_)) {
        // The account field is in one of the forms; the others return no label for it and are
        // skipped. On a transfer the same field is the source, so its label changes to "from".
        if (auto* label = qobject_cast<QLabel*>(rows->labelForField(account_)))
            label->setText(transfer ? L10n::Finance::Form::from() : L10n::Finance::Form::account());
    }

    // A separate received amount is asked for when the two assets differ: RUB to USD shows the
    // field, RUB to RUB hides it. The rate needs this and a rate text from the form as well.
    const bool received = transfer && form_.toAsset != form_.asset;
    const std::optional<QString> rate = form_.rateText();
    rate_->setText(rate ? L10n::Finance::Form::rate({form_.asset, *rate, form_.toAsset}) : QString());
    QStringList preview;
    for (const auto& row : form_.balancePreview(in))
        preview.append(L10n::Finance::Form::balanceAfter({row.name, FinanceText::formatFinanceMinor(row.before, row.code),
                                                          FinanceText::formatFinanceMinor(row.after, row.code)}));
    preview_->setText(preview.join(QLatin1Char('\n')));

    const std::optional<QString> accountShare = form_.accountShareId(in);
    const QList<Components::Schemas::FinanceShare> shares = in.activeShares;
    const bool sharedShown = expense && !shares.isEmpty();
    // An account that belongs to a share decides the matter itself: the switch is shown on and
    // locked, whatever shareId holds. Otherwise it follows shareId. This setChecked() does not
    // emit clicked, so the form is not changed by it.
    shared_->setChecked(accountShare || !form_.shareId.isEmpty());
    shared_->setEnabled(!accountShare);
    QString footer;
    if (accountShare)
        footer = L10n::Finance::Form::sharedAuto();
    else if (!form_.shareId.isEmpty())
        footer = shares.size() == 1 ? shares.first().name + QStringLiteral(" · ") + L10n::Finance::Form::sharedHint()
                                    : L10n::Finance::Form::sharedHint();
    sharedFooter_->setText(footer);

    // Hiding a group does not clear its fields: the values stay in the form and are shown again if
    // the kind is changed back.
    const auto showGroup = [this](Group group, bool shown) { groups_[std::size_t(group)]->setVisible(shown); };
    showGroup(Group::transfer, transfer);
    showRow(toAmount_, received);
    showRow(rate_, received && rate.has_value());
    showGroup(Group::fee, transfer);
    preview_->setVisible(!preview.isEmpty());
    showGroup(Group::category, !transfer);
    showGroup(Group::shared, sharedShown);
    showRow(share_, !accountShare && !form_.shareId.isEmpty() && shares.size() > 1);
    sharedFooter_->setVisible(!footer.isEmpty());
    showGroup(Group::original, expense);
    showGroup(Group::route, kind != FinanceOperationKind::income);
    showRow(routeName_, form_.routeId == FinanceOperationForm::newRoute);

    // An account with one asset shows it as it is; with more, a choice.
    const auto from = form_.account(in, form_.accountId);
    // One asset, no assets or no account leads to the fixed label, which repeats the code held by
    // the form; two or more bring up the picker.
    const bool manyAssets = from && from->assets.size() > 1;
    asset_->setVisible(manyAssets);
    assetFixed_->setVisible(!manyAssets);
    assetFixed_->setText(form_.asset);
    const auto to = form_.account(in, form_.toId);
    const bool manyToAssets = transfer && to && to->assets.size() > 1;
    toAsset_->setVisible(manyToAssets);
    toAssetFixed_->setVisible(transfer && !manyToAssets);
    toAssetFixed_->setText(form_.toAsset);

    // The message outlives edits to the fields: refresh() only repeats failure_, and the next
    // save() is what clears it.
    error_->setText(failure_.value_or(QString()));
    showGroup(Group::error, failure_.has_value());
    showGroup(Group::remove, form_.operation.has_value());
    save_->setText(transfer && !form_.operation ? L10n::Finance::transfer() : L10n::Finance::Form::save());
    // The button needs an account, and on a transfer a target too. Amounts are not looked at here:
    // they are checked when save() asks for problem(), which can then say what is wrong.
    save_->setEnabled(!busy_ && !form_.accountId.isEmpty() && (!transfer || !form_.toId.isEmpty()));
    delete_->setEnabled(!busy_);
    FinanceFormFrame::alignLabels(this);
}

// Checks the form and starts the request. It returns at once; the result arrives later through
// run().
void FinanceOperationSheet::save()
{
    if (busy_ || !save_->isEnabled())
        return;
    // Cleared before the checks, so an old message does not stay beside a new attempt. The returns
    // below call refresh() to make this visible, and run() does so for a request that starts.
    failure_.reset();
    if (const std::optional<QString> problem = form_.problem(inputs())) {
        failure_ = problem;
        refresh();
        return;
    }
    // A new route without a name ends the attempt quietly, with no message and no request.
    if (form_.waitsForRouteName()) {
        refresh();
        return;
    }
    // The save works on what the sheet holds now and runs to its end
    // without the sheet: one closed while its route is made still records.
    run([self = QPointer<FinanceOperationSheet>(this), model = QPointer<FinanceModel>(&model_), form = form_,
         in = inputs()]() { return saveNow(self, model, form, in); });
}

// Works on its own copies of the form and inputs. They are taken by value and so live in the
// coroutine's frame across the waits, and edits made meanwhile do not reach the record. A failed
// request leaves as an exception, which skips the remaining steps and is caught in run().
QCoro::Task<> FinanceOperationSheet::saveNow(QPointer<FinanceOperationSheet> self, QPointer<FinanceModel> model,
                                            FinanceOperationForm form, FinanceOperationForm::Inputs inputs)
{
    std::optional<QString> routeMade;
    if (form.routeId == FinanceOperationForm::newRoute) {
        // A route made by an earlier attempt whose record then failed is
        // used again while its name stands, so that a second save never
        // makes a second route of the same name.
        routeMade = form.reusableRouteId();
        if (!routeMade) {
            const QString name = form.newRouteName();
            const auto route = co_await model->createRoute(name);
            routeMade = route.id;
            // Kept in the sheet's live form, not in the copy, which ends with this coroutine: the
            // next save() copies form_ and finds the route there. It is written before the record
            // is attempted, so a failure there cannot lose it.
            if (self)
                self->form_.createdRoute = FinanceOperationForm::CreatedRoute{route.id, name};
        }
    }
    if (!model)
        co_return;
    // Built after the route step because the draft needs the id of the route just made or reused.
    // Without a new route, routeMade is empty.
    const FinanceOperationDraft draft = form.draft(inputs, routeMade, QDateTime::currentDateTimeUtc());
    if (form.operation)
        co_await model->replaceOperation(*form.operation, draft);
    else
        co_await model->createOperation(draft);
    // A recorded operation taps before its sheet goes; a deletion does not.
    Haptics::tap();
}

void FinanceOperationSheet::remove(std::optional<bool> confirmed)
{
    // The question comes last in the condition, so it is not asked while a request runs or for a
    // record that does not exist yet.
    if (busy_ || !form_.operation || !finance_operation_sheet::confirmDelete(this, confirmed))
        return;
    FinanceModel* model = &model_;
    run([model, operation = *form_.operation]() -> QCoro::Task<> { co_await model->deleteOperation(operation); });
}

// Runs one request with the buttons disabled and reports how it ended. `work` is moved into the
// inner coroutine as a parameter and so stays alive until the request ends; a lambda that is
// itself a coroutine, as in remove(), reads its captures from there after it resumes. The inner
// lambda captures nothing for the same reason: its closure is gone once it first suspends.
void FinanceOperationSheet::run(std::function<QCoro::Task<>()> work)
{
    // Set before the work starts, as a coroutine runs at once up to its first wait.
    busy_ = true;
    refresh();
    // Both buttons stay disabled until the request ends: a double click
    // never records twice. A failure keeps every field as typed.
    [](QPointer<FinanceOperationSheet> self, std::function<QCoro::Task<>()> work) -> QCoro::Task<> {
        // The exception is carried out of the handler so that both outcomes pass the same test for
        // a closed sheet before any member is touched.
        std::exception_ptr failure;
        try {
            co_await work();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        // Cleared before refresh() on the failure path, which is what enables the buttons for
        // another try.
        self->busy_ = false;
        if (failure) {
            self->failure_ = FinanceModel::failureText(failure);
            self->refresh();
            co_return;
        }
        // Sent before the sheet is dismissed, and on success alone: after a failure the sheet
        // stays open with its message.
        Q_EMIT self->finished();
        SheetHost::dismissOrHide(self);
    }(QPointer<FinanceOperationSheet>(this), std::move(work));
}
