/*
 * Shows the form for creating, editing, archiving or restoring a budget and sends the result
 * through the finance model. User input goes from a widget into form_, and refresh() then derives
 * visibility and enabled states from form_, busy_, failure_ and the model. fillOptions() rebuilds
 * the combo boxes from the model and selects what form_ holds. A save or archive passes through
 * run(), which locks the fields while the work is under way and either shows the failure or emits
 * finished().
 */
#include "DozudOru/finance/FinanceBudgetSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceBudget;
using Components::Schemas::FinanceBudgetPeriod;
using Components::Schemas::FinanceBudgetScope;
using Components::Schemas::FinanceCategory;

namespace finance_budget_sheet {

// The scope segments in the order shown, which is not the order of the values.
const QList<FinanceBudgetScope> scopes = {FinanceBudgetScope::category, FinanceBudgetScope::object,
                                          FinanceBudgetScope::all};

// Selecting by code does not emit activated(), so refilling a box leaves the form as it is. If the
// current value is not among the options, findData() gives -1 and the box shows no choice while
// the form still holds the value.
void fill(QComboBox* box, const QList<std::pair<QString, QVariant>>& options, const QVariant& current)
{
    box->clear();
    for (const auto& [text, value] : options)
        box->addItem(text, value);
    box->setCurrentIndex(box->findData(current));
}

}  // namespace finance_budget_sheet

// form_ is prepared first and the widgets take their starting values from it. The field widgets
// are created without a parent and get one when they are added to the layouts below.
FinanceBudgetSheet::FinanceBudgetSheet(FinanceModel& model, std::optional<FinanceBudget> budget, QWidget* parent)
    : QWidget(parent),
      model_(model),
      form_(FinanceBudgetForm::prepared(std::move(budget), model.baseAsset())),
      amount_(new QLineEdit),
      asset_(new QComboBox),
      period_(new ZazorSegmentedControl),
      scope_(new ZazorSegmentedControl),
      category_(new QComboBox),
      object_(new QComboBox),
      name_(new QLineEdit),
      economy_(new QCheckBox(L10n::Finance::Budgets::economy())),
      warnAt_(new QComboBox),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      archive_(new QPushButton)
{
    namespace B = L10n::Finance::Budgets;
    setObjectName(QStringLiteral("finance.budget"));
    const FinanceFormFrame::Grouped frame = FinanceFormFrame::grouped(
        this, form_.budget ? B::Form::titleEdit() : B::Form::titleNew(), QStringLiteral("finance.budget.save"),
        [this] { save(); });
    save_ = frame.confirm;
    formView_ = frame.form;
    // Names the box after its section, so "limit" becomes finance.budget.section.limit. It
    // captures the local frame by reference and must not be kept beyond the constructor.
    const auto section = [&frame](const char* name, const QString& header = {}) {
        return FinanceFormFrame::section(*frame.form, QStringLiteral("finance.budget.section.") + QLatin1String(name),
                                         header);
    };

    FinanceFormFrame::Section limit = section("limit");
    amount_->setObjectName(QStringLiteral("finance.budget.amount"));
    amount_->setPlaceholderText(QStringLiteral("0"));
    amount_->setAlignment(Qt::AlignRight);
    amount_->setText(form_.amount);
    // textEdited() reports typing but not setText(), so filling the field from the form does not
    // come back here. The refresh rereads the amount to decide whether saving is possible.
    connect(amount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.amount = text;
        refresh();
    });
    // Return gets here even while the save button is disabled, which is why save() makes its own
    // checks.
    connect(amount_, &QLineEdit::returnPressed, this, &FinanceBudgetSheet::save);
    limit.rows->addRow(B::Form::limit(), amount_);
    asset_->setObjectName(QStringLiteral("finance.budget.asset"));
    asset_->setAccessibleName(L10n::Finance::Account::asset());
    connect(asset_, &QComboBox::activated, this, [this](int index) {
        // The typed amount is read in the decimals of the chosen asset, so a change of asset can
        // change whether the form is complete.
        form_.asset = asset_->itemData(index).toString();
        refresh();
    });
    limit.rows->addRow(L10n::Finance::Account::asset(), asset_);

    period_->setObjectName(QStringLiteral("finance.budget.period"));
    period_->setAccessibleName(B::Form::period());
    period_->addSegment(QStringLiteral("finance.budget.period.month"), B::Periods::month());
    period_->addSegment(QStringLiteral("finance.budget.period.week"), B::Periods::week());
    connect(period_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        // Index 1 is the week because it was added second; refresh() relies on the same order when
        // it selects the segment.
        form_.period = index == 1 ? FinanceBudgetPeriod::week : FinanceBudgetPeriod::month;
        refresh();
    });
    section("period", B::Form::period()).rows->addRow(period_);

    FinanceFormFrame::Section scope = section("scope", B::Form::scope());
    scopeRows_ = scope.rows;
    scope_->setObjectName(QStringLiteral("finance.budget.scope"));
    scope_->setAccessibleName(B::Form::scope());
    // The segments must be added in the order of `scopes`, which translates an index into a scope
    // here and back again in refresh().
    scope_->addSegment(QStringLiteral("finance.budget.scope.category"), B::Scopes::category());
    scope_->addSegment(QStringLiteral("finance.budget.scope.object"), B::Scopes::object());
    scope_->addSegment(QStringLiteral("finance.budget.scope.all"), B::Scopes::all());
    connect(scope_, &ZazorSegmentedControl::chosen, this, [this](int index) {
        form_.scope = finance_budget_sheet::scopes.value(index, FinanceBudgetScope::all);
        refresh();
    });
    scope.rows->addRow(scope_);
    category_->setObjectName(QStringLiteral("finance.budget.category"));
    category_->setAccessibleName(B::Scopes::category());
    connect(category_, &QComboBox::activated, this, [this](int index) {
        // The first entry carries an empty id, so going back to it makes the form incomplete and
        // disables saving.
        form_.categoryId = category_->itemData(index).toString();
        refresh();
    });
    scope.rows->addRow(B::Scopes::category(), category_);
    object_->setObjectName(QStringLiteral("finance.budget.object"));
    object_->setAccessibleName(B::Scopes::object());
    connect(object_, &QComboBox::activated, this, [this](int index) {
        form_.objectId = object_->itemData(index).toString();
        refresh();
    });
    scope.rows->addRow(B::Scopes::object(), object_);

    name_->setObjectName(QStringLiteral("finance.budget.name"));
    name_->setPlaceholderText(B::Form::namePlaceholder());
    name_->setAccessibleName(B::Form::name());
    name_->setText(form_.name);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setName(text);
        // The field is rewritten only if setName() shortened the text, since setText() moves the
        // cursor to the end and would disturb typing in the middle. No refresh is needed, as the
        // name does not affect completeness.
        if (name_->text() != form_.name)
            name_->setText(form_.name);
    });
    section("name", B::Form::name()).rows->addRow(name_);

    FinanceFormFrame::Section warn = section("warn");
    ZazorStyle::setSwitch(economy_);
    economy_->setObjectName(QStringLiteral("finance.budget.economy"));
    economy_->setChecked(form_.economy);
    // Connected after setChecked(), because toggled() also fires for changes made by code. The
    // options are refilled since the first threshold entry names the default, which goes from 80
    // to 50 when saving is switched on.
    connect(economy_, &QCheckBox::toggled, this, [this](bool on) {
        form_.economy = on;
        fillOptions();
        refresh();
    });
    // The hint belongs to the switch's label: it sits right under it.
    auto* economy = new QWidget;
    auto* economyStack = new QVBoxLayout(economy);
    economyStack->setContentsMargins(0, 0, 0, 0);
    economyStack->setSpacing(2);
    economyStack->addWidget(economy_);
    QLabel* hint = ThemedText::label(B::economyHint(), TypeScale::Style::caption, Theme::textMuted());
    hint->setObjectName(QStringLiteral("finance.budget.economyHint"));
    hint->setWordWrap(true);
    economyStack->addWidget(hint);
    warn.rows->addRow(economy);
    warnAt_->setObjectName(QStringLiteral("finance.budget.warnAt"));
    warnAt_->setAccessibleName(B::Form::warnAt());
    connect(warnAt_, &QComboBox::activated, this, [this](int index) {
        // Nothing that refresh() shows depends on the threshold, so storing it is enough.
        form_.warnAt = warnAt_->itemData(index).toLongLong();
    });
    warn.rows->addRow(B::Form::warnAt(), warnAt_);

    error_->setObjectName(QStringLiteral("finance.budget.error"));
    error_->setWordWrap(true);
    FinanceFormFrame::Section failure = section("error");
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    archive_->setObjectName(QStringLiteral("finance.budget.archive"));
    const bool archived = form_.budget && form_.budget->archived;
    archive_->setText(archived ? B::Form::restore() : B::Form::archive());
    ZazorButtonRoles::set(archive_, archived ? ZazorButtonRole::secondary : ZazorButtonRole::destructive);
    connect(archive_, &QPushButton::clicked, this, &FinanceBudgetSheet::toggleArchive);
    FinanceFormFrame::Section archive = section("archive");
    archive.under->addWidget(archive_, 0, Qt::AlignLeft);
    // A budget that does not exist yet can't be archived, so the section is hidden for a new one.
    archive.box->setVisible(form_.budget.has_value());
    setMinimumSize(480, 360);
    resize(520, 680);

    // A reload renews the choices but does not prepare form_ again. What has been typed stays, and
    // a patch still carries the version of the budget the sheet was opened with.
    connect(&model_, &FinanceModel::changed, this, [this] {
        fillOptions();
        refresh();
    });
    fillOptions();
    refresh();
    // Comes last, when the fields and buttons are all in place.
    FinanceFormFrame::orderTabs(this);
}

// Rebuilds the five lists from the model and the form, then selects the form's values again. It
// runs at the start, after each model change and when the saving switch changes the default
// threshold.
void FinanceBudgetSheet::fillOptions()
{
    using finance_budget_sheet::fill;
    QList<std::pair<QString, QVariant>> assets;
    for (const QString& code : form_.assetChoices(model_.baseAsset(), model_.activeAccounts()))
        assets.append({code, code});
    fill(asset_, assets, form_.asset);

    // The empty id matches a form with nothing picked, so a new budget starts on this entry.
    QList<std::pair<QString, QVariant>> categories{{L10n::Finance::Budgets::Form::pick(), QString()}};
    QList<std::pair<QString, QVariant>> objects{{L10n::Finance::Budgets::Form::pick(), QString()}};
    // Without an overview the two lists hold just the entry for picking. An id already in the form
    // is kept, so an edited budget does not lose its category.
    if (const auto& overview = model_.overview()) {
        for (const auto& option : FinanceMath::categoryOptions(overview->categories, FinanceCategory::KindPayload::expense))
            categories.append({option.label, option.id});
        for (const auto& object : overview->objects) {
            // An archived object is not offered. A budget already tied to one shows no selection,
            // yet the form keeps its id and a save sends it again.
            if (!object.archived)
                objects.append({object.name, object.id});
        }
    }
    fill(category_, categories, form_.categoryId);
    fill(object_, objects, form_.objectId);

    // The 0 stands for the default threshold. A stored value outside the list, such as 75, leaves
    // the box without a choice, but stays in the form and is restated by a save.
    QList<std::pair<QString, QVariant>> thresholds{
        {L10n::Finance::Budgets::Form::warnAtDefault(QString::number(form_.defaultThreshold())), qint64(0)}};
    for (qint64 value : FinanceBudgetForm::thresholds)
        thresholds.append({QString::number(value) + u'%', value});
    fill(warnAt_, thresholds, form_.warnAt);
}

// Brings the widgets in line with the form and the state of the sheet. Call it after changing
// busy_, failure_ or a field that decides completeness or visibility.
void FinanceBudgetSheet::refresh()
{
    period_->setCurrent(form_.period == FinanceBudgetPeriod::week ? 1 : 0);
    scope_->setCurrent(int(finance_budget_sheet::scopes.indexOf(form_.scope)));
    // Hiding a row keeps its pick in the form, so switching the scope there and back restores it.
    scopeRows_->setRowVisible(category_, form_.scope == FinanceBudgetScope::category);
    scopeRows_->setRowVisible(object_, form_.scope == FinanceBudgetScope::object);
    // While a change runs every field rests; the form still scrolls.
    formView_->widget()->setEnabled(!busy_);
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
    // Saving needs a complete form, whereas archiving sends just the flag and works with a
    // half-edited one.
    save_->setEnabled(!busy_ && form_.complete() && !model_.offline());
    archive_->setEnabled(!busy_ && !model_.offline());
    // Done after the rows have been shown or hidden, so that the labels are aligned for the rows
    // now in view.
    FinanceFormFrame::alignLabels(this);
}

void FinanceBudgetSheet::save()
{
    if (busy_ || model_.offline())
        return;
    // The work captures the model and copies of the data instead of the sheet, so later edits to
    // the form do not alter what is being sent.
    FinanceModel* model = &model_;
    if (!form_.budget) {
        if (const auto body = form_.createBody(QDateTime::currentDateTime()))
            run([model, body = *body]() -> QCoro::Task<> { co_await model->createBudget(body); });
        return;
    }
    // An incomplete form gives no patch, and then nothing is sent and the sheet stays as it is.
    if (const auto patch = form_.patch())
        run([model, budget = *form_.budget, patch = *patch]() -> QCoro::Task<> { co_await model->updateBudget(budget, patch); });
}

// Sends the opposite of the archived state the budget was opened with: an active budget is
// archived, an archived one restored. Edits in the fields are not part of the change.
void FinanceBudgetSheet::toggleArchive()
{
    if (busy_ || !form_.budget || model_.offline())
        return;
    FinanceModel* model = &model_;
    run([model, budget = *form_.budget, patch = form_.archivePatch()]() -> QCoro::Task<> {
        co_await model->updateBudget(budget, patch);
    });
}

// The work is a coroutine lambda whose captures live in the function object, so that object has to
// stay alive until the task ends.
void FinanceBudgetSheet::run(std::function<QCoro::Task<>()> work)
{
    // Set before the work starts, so that a second click or Return is turned away by the checks in
    // save() and toggleArchive(). Clearing the old failure also hides its section while the new
    // attempt runs.
    busy_ = true;
    failure_.reset();
    refresh();
    FinanceFormFrame::send(this, std::move(work), [this](std::optional<QString> failure) {
        // Released on success and failure alike, before the refresh, or the fields would stay
        // locked. After a failure the sheet stays open with the message and the typed values,
        // ready for another try.
        busy_ = false;
        failure_ = failure;
        refresh();
        if (failure)
            return;
        Haptics::tap();
        // Emitted last, because a receiver may close the sheet in response and nothing after this
        // line touches it.
        Q_EMIT finished();
    });
}
