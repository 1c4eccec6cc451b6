/*
 * Lets the user enter an amount, an asset and an account, and turns them into an optional Input
 * that value() hands out. The widget starts hidden; follow() runs once from the event loop and
 * again whenever the finance model reports a change, and it fills the fields the first time
 * finance is on with an overview. After that an edit in one of the three fields goes through
 * write(), which renews savings_ and value_ and emits changed(). Until prepared_ is set write()
 * returns at once, so the value given to the constructor survives.
 */
#include "DozudOru/finance/GoalMoneyFields.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Goals.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceAccount;

namespace goal_money_fields {

QLabel* heading(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

}  // namespace goal_money_fields

GoalMoneyFields::GoalMoneyFields(AppData& data, std::optional<Input> value, QWidget* parent)
    : QWidget(parent), data_(data), value_(std::move(value)), amount_(new QLineEdit(this)),
      asset_(new QComboBox(this)), account_(new QComboBox(this)),
      error_(ThemedText::label(L10n::Finance::Errors::amount(), TypeScale::Style::footnote, Theme::danger())),
      tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("goal.money.fields"));
    amount_->setObjectName(QStringLiteral("goal.money.amount"));
    amount_->setPlaceholderText(QStringLiteral("0"));
    amount_->setAlignment(Qt::AlignRight);
    asset_->setObjectName(QStringLiteral("goal.money.asset"));
    account_->setObjectName(QStringLiteral("goal.money.account"));
    error_->setObjectName(QStringLiteral("goal.money.amountError"));
    error_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(goal_money_fields::heading(L10n::Goals::Money::title()));
    auto* rows = new QFormLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    rows->addRow(ThemedText::label(L10n::Goals::Money::amount(), TypeScale::Style::body, Theme::text()), amount_);
    rows->addRow(ThemedText::label(L10n::Goals::Money::asset(), TypeScale::Style::body, Theme::text()), asset_);
    rows->addRow(ThemedText::label(L10n::Goals::Money::account(), TypeScale::Style::body, Theme::text()), account_);
    layout->addLayout(rows);
    layout->addWidget(error_);
    QLabel* hint = ThemedText::label(L10n::Goals::Money::hint(), TypeScale::Style::footnote, Theme::textMuted());
    hint->setObjectName(QStringLiteral("goal.money.hint"));
    layout->addWidget(hint);

    connect(amount_, &QLineEdit::textChanged, this, &GoalMoneyFields::write);
    connect(asset_, &QComboBox::currentIndexChanged, this, &GoalMoneyFields::write);
    connect(account_, &QComboBox::currentIndexChanged, this, &GoalMoneyFields::write);
    connect(&data_.finance(), &FinanceModel::changed, this, &GoalMoneyFields::follow);
    // Hidden until finance is known to be on with an overview; looked at
    // once the form it stands in is built.
    setVisible(false);
    // With this as the context object the call is dropped if the widget is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, this, &GoalMoneyFields::follow);
}

void GoalMoneyFields::follow()
{
    const bool on = data_.financeEnabled() && data_.finance().overview().has_value();
    // Runs at most once and before the fields are shown. Later finance changes do not fill the
    // fields again, so what the user has typed or picked is kept.
    if (on && !prepared_)
        prepare();
    // Without a parent, showing the widget would open it as a window of its own.
    if (on != isVisible() && parentWidget())
        setVisible(on);
    if (on || loading_ || !data_.financeEnabled() || data_.finance().overview())
        return;
    // Loads the finances once when they are on but not loaded yet.
    loading_ = true;
    FinanceModel* finance = &data_.finance();
    tasks_->start(QStringLiteral("load"), [this, finance](TaskGuard guard) -> QCoro::Task<> {
        co_await finance->load();
        // The widget may have changed while the load was awaited, so the guard is tested before a
        // member is touched again.
        if (guard)
            follow();
    });
}

void GoalMoneyFields::prepare()
{
    // Set before the rest because the closing write() would otherwise return early and leave
    // savings_ at its initial empty state.
    prepared_ = true;
    // prepared_ is already true here, so an unblocked setText() would call write() while the
    // pickers are still empty and overwrite value_ before fillPickers() has read it.
    const QSignalBlocker amountBlocker(amount_);
    amount_->setText(value_ ? GoalRules::amountText(value_->target.amount, value_->target.asset) : QString());
    fillPickers();
    write();
}

void GoalMoneyFields::fillPickers()
{
    const FinanceModel& finance = data_.finance();
    // The base asset comes first, then the codes of the active accounts in their order, without
    // repeats. With base RUB and accounts holding USD, RUB and EUR the list is RUB, USD, EUR.
    QStringList assets{finance.baseAsset().value_or(QStringLiteral("RUB"))};
    const QList<FinanceAccount> accounts = finance.activeAccounts();
    for (const FinanceAccount& account : accounts)
        for (const auto& entry : account.assets)
            if (!assets.contains(entry.code))
                assets.append(entry.code);
    // Keeps the given asset selectable when no active account holds it; findText() below would
    // otherwise return -1 and leave nothing selected.
    if (value_ && !assets.contains(value_->target.asset))
        assets.append(value_->target.asset);
    // Clearing and filling the boxes moves their current index. The blockers keep those steps from
    // reaching write() with half-filled pickers.
    const QSignalBlocker assetBlocker(asset_);
    const QSignalBlocker accountBlocker(account_);
    asset_->clear();
    asset_->addItems(assets);
    asset_->setCurrentIndex(asset_->findText(value_ ? value_->target.asset : assets.first()));
    account_->clear();
    // Row 0 carries an empty id, which write() reads as no account.
    account_->addItem(L10n::Goals::Money::noAccount(), QString());
    for (const FinanceAccount& account : accounts)
        account_->addItem(account.name, account.id);
    // An account no longer listed stays in the value until another is picked.
    const QString chosen = value_ ? value_->accountId.value_or(QString()) : QString();
    // findData() returns -1 for an id that is not in the list. The box then shows no selection,
    // and write() tells this apart from row 0, the deliberate choice of no account.
    account_->setCurrentIndex(chosen.isEmpty() ? 0 : account_->findData(chosen));
}

void GoalMoneyFields::write()
{
    if (!prepared_)
        return;
    const QString asset = asset_->currentText();
    const GoalRules::Savings read = GoalRules::readSavings(amount_->text(), asset);
    savings_ = read.state;
    // Only invalid text shows the error. An empty field also ends without a value, but silently.
    error_->setVisible(read.state == GoalRules::Savings::State::invalid);
    if (read.state != GoalRules::Savings::State::valid) {
        value_.reset();
    } else {
        Input input;
        input.target.amount = read.minor;
        input.target.asset = asset;
        // An index below 0 means no row is selected, so the id is taken from the previous value_
        // instead of from the box.
        const int index = account_->currentIndex();
        QString account = index >= 0 ? account_->itemData(index).toString()
                                     : (value_ ? value_->accountId.value_or(QString()) : QString());
        if (!account.isEmpty())
            input.accountId = account;
        value_ = input;
    }
    // Emitted on every pass, also when the value came out the same, and once from prepare() before
    // the widget is shown.
    Q_EMIT changed();
}
