/*
 * Runs the settings form of one shared budget: its name, its splitting rule with the members'
 * weights, the removal of members and its dissolution. The form holds only the share's id and asks
 * the model for the current share whenever it needs one, while edits live in the name field, rule_
 * and weights_. prepare copies the share into those once, and refresh then redraws from them and
 * from the model. Saving, removing and dissolving go through run, which admits one request at a
 * time through busy_ and brings a failure back into the form.
 */
#include "DozudOru/finance/FinanceShareSettingsSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceRulePicker.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceShareMemberStatus;
using Components::Schemas::FinanceShareRule;
using Components::Schemas::UpdateFinanceShareBody;

namespace finance_share_settings {

const QString dot = QStringLiteral(" \u00B7 ");

}  // namespace finance_share_settings

// Leaves out members who have left and keeps the invited ones, in the share's own order. No share
// gives an empty list, so callers need no check of their own.
QList<FinanceShareSettingsSheet::Member> FinanceShareSettingsSheet::listedMembers(const std::optional<Share>& share)
{
    QList<Member> listed;
    if (!share)
        return listed;
    for (const Member& member : share->members) {
        if (member.status != FinanceShareMemberStatus::left)
            listed.append(member);
    }
    return listed;
}

// Pairs each active member with the number read from the text typed for them. Invited members are
// skipped because their rows have no weight field. Empty or unreadable text becomes 0, which
// weightsValid then refuses, so no separate error path is needed.
QList<FinanceShareSettingsSheet::Weight> FinanceShareSettingsSheet::weightEntries(const std::optional<Share>& share,
                                                                                  const QHash<QString, QString>& weights)
{
    QList<Weight> entries;
    for (const Member& member : listedMembers(share)) {
        if (member.status == FinanceShareMemberStatus::active)
            entries.append(Weight{member.userId, readWeight(weights.value(member.userId))});
    }
    return entries;
}

// Both ends are included: 1 and 100 pass, 0 and 101 fail. An empty list passes.
bool FinanceShareSettingsSheet::weightsValid(const QList<Weight>& entries)
{
    return std::all_of(entries.cbegin(), entries.cend(),
                       [](const Weight& entry) { return entry.weight >= 1 && entry.weight <= 100; });
}

// Filters typed or pasted text down to its first weightLimit numeric characters. It walks whole
// code points rather than UTF-16 units, so a digit stored as a surrogate pair is neither split nor
// counted twice. The test takes numerals beyond 0-9 too; readWeight decides later whether the text
// is a usable number.
QString FinanceShareSettingsSheet::weightInput(const QString& text)
{
    QString kept;
    int count = 0;
    for (const char32_t scalar : QStringView(text).toUcs4()) {
        if (count == weightLimit)
            break;
        if (QChar::isDigit(scalar) || QChar::category(scalar) == QChar::Number_Letter ||
            QChar::category(scalar) == QChar::Number_Other) {
            kept += QString::fromUcs4(&scalar, 1);
            ++count;
        }
    }
    return kept;
}

// Returns 0 for whatever isn't a plain whole number, which works as a marker because valid weights
// start at 1. "12" gives 12 and "+5" gives 5, while "", "1.5" and a value too large for 64 bits
// give 0. The pattern is needed besides toLongLong, which would also accept surrounding spaces.
qint64 FinanceShareSettingsSheet::readWeight(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!whole.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

FinanceShareSettingsSheet::FinanceShareSettingsSheet(FinanceTogetherModel& model, QString shareId, QWidget* parent)
    : QWidget(parent),
      model_(model),
      shareId_(std::move(shareId)),
      name_(new QLineEdit),
      rules_(new FinanceRulePicker(FinanceShareRule::equal)),
      members_(new QWidget),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      dissolve_(new QPushButton(L10n::Finance::Share::dissolve())),
      save_(new QPushButton(L10n::Finance::Form::save()))
{
    namespace S = L10n::Finance::Share;
    setObjectName(QStringLiteral("finance.share.settingsSheet"));
    save_->setObjectName(QStringLiteral("finance.share.settingsSave"));
    connect(save_, &QPushButton::clicked, this, &FinanceShareSettingsSheet::save);
    QVBoxLayout* column = FinanceFormFrame::build(this, new QLabel(S::settings()), save_);
    // The whole form rests while a request runs or the service is out of
    // reach; Cancel, at the foot, never does.
    form_ = column->parentWidget();

    column->addWidget(FinanceFormFrame::header(S::name()));
    name_->setObjectName(QStringLiteral("finance.share.name"));
    name_->setAccessibleName(S::name());
    name_->setPlaceholderText(S::name());
    // setText doesn't emit textEdited, so cutting the text here can't call this handler again. The
    // comparison avoids a needless setText, which would throw the cursor to the end on every
    // keystroke.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = GraphemeText::firstCharacters(text, nameLimit);
        if (kept != text)
            name_->setText(kept);
        refresh();
    });
    connect(name_, &QLineEdit::returnPressed, this, &FinanceShareSettingsSheet::save);
    column->addWidget(name_);
    column->addSpacing(int(Theme::Space::s));
    column->addWidget(FinanceFormFrame::header(S::rule()));
    // The rule is part of what rebuildMembers compares, so a new choice redraws the rows with or
    // without weight fields. Typed weights stay in weights_ and reappear when the user switches
    // back.
    connect(rules_, &FinanceRulePicker::ruleChosen, this, [this](FinanceShareRule rule) {
        rule_ = rule;
        rebuildMembers();
        refresh();
    });
    column->addWidget(rules_);
    column->addSpacing(int(Theme::Space::s));
    auto* membersLayout = new QVBoxLayout(members_);
    membersLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(members_);
    error_->setObjectName(QStringLiteral("finance.share.error"));
    error_->setWordWrap(true);
    column->addWidget(error_);
    dissolve_->setObjectName(QStringLiteral("finance.share.dissolve"));
    ZazorButtonRoles::set(dissolve_, ZazorButtonRole::destructive);
    connect(dissolve_, &QPushButton::clicked, this, &FinanceShareSettingsSheet::askDissolve);
    column->addWidget(dissolve_, 0, Qt::AlignLeft);
    column->addStretch(1);
    setMinimumSize(480, 360);
    resize(520, 560);

    // Queued, so the refresh runs from the event loop and not inside the model's signal: it may
    // delete member rows, one of which could still be handling the click that led to the change.
    connect(&model_, &FinanceTogetherModel::changed, this, [this] {
        QMetaObject::invokeMethod(this, &FinanceShareSettingsSheet::refresh, Qt::QueuedConnection);
    });
    prepare();
    refresh();
}

// Gives prepare another try when the share wasn't in the model at construction. Once filled, the
// form keeps its edits across hiding and showing.
void FinanceShareSettingsSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prepare();
    refresh();
}

void FinanceShareSettingsSheet::prepare()
{
    // Filled once: a later reload never overwrites an edit.
    const std::optional<Share> share = model_.share(shareId_);
    if (prepared_ || !share)
        return;
    prepared_ = true;
    name_->setText(share->name);
    rule_ = share->rule;
    rules_->setRule(rule_);
    weights_.clear();
    for (const Member& member : share->members)
        weights_.insert(member.userId, QString::number(member.weight));
    // The drawn text doesn't include weights, so it is cleared to force the next refresh to build
    // the fields anew with the values just loaded.
    membersDrawn_.clear();
}

// Needs an idle form, a reachable service and a name that isn't blank after trimming. Weights
// count only when the rule isn't equal, so a bad weight left behind doesn't block saving an equal
// split.
bool FinanceShareSettingsSheet::canSave() const
{
    if (busy_ || model_.offline() || GraphemeText::spacesTrimmed(name_->text()).isEmpty())
        return false;
    return rule_ == FinanceShareRule::equal || weightsValid(weightEntries(model_.share(shareId_), weights_));
}

void FinanceShareSettingsSheet::refresh()
{
    rebuildMembers();
    form_->setEnabled(!busy_ && !model_.offline());
    save_->setEnabled(canSave());
    error_->setText(failure_.value_or(QString()));
    error_->setVisible(failure_.has_value());
}

// Redraws the rows only when something they show has changed. The rule and each listed member's
// id, status and name are joined into one text and compared with the last one drawn. Without that
// check, each refresh would destroy the weight field being typed in, with its focus and cursor.
void FinanceShareSettingsSheet::rebuildMembers()
{
    const QList<Member> listed = listedMembers(model_.share(shareId_));
    QString drawn = toRaw(rule_);
    for (const Member& member : listed)
        drawn += QLatin1Char('|') + member.userId + QLatin1Char(':') + toRaw(member.status) + QLatin1Char(':') +
                 member.name.value_or(QString());
    if (drawn == membersDrawn_)
        return;
    membersDrawn_ = drawn;
    QLayout* layout = members_->layout();
    // takeAt hands the item over but leaves the widget a child of members_, so both have to be
    // deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (listed.isEmpty())
        return;
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.share.members"));
    for (qsizetype i = 0; i < listed.size(); ++i)
        card->addWidget(memberRow(listed[i], i + 1 == listed.size()));
    layout->addWidget(card);
}

// Builds one member's row. The weight field appears under the same condition that weightEntries
// uses, active status, and only with the weights rule. The user's own row has no remove button.
QWidget* FinanceShareSettingsSheet::memberRow(const Member& member, bool last)
{
    namespace S = L10n::Finance::Share;
    QWidget* row = FinanceRows::row(!last);
    row->setObjectName(QStringLiteral("finance.share.member.") + member.userId);
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    layout->setSpacing(8);
    const bool me = member.userId == model_.me();
    QString label = me ? S::me() : member.name.value_or(S::member());
    if (member.status == FinanceShareMemberStatus::invited)
        label += finance_share_settings::dot + S::invited();
    QLabel* name = ThemedText::label(label, TypeScale::Style::body, Theme::text());
    name->setWordWrap(false);
    layout->addWidget(name, 1);
    if (member.status == FinanceShareMemberStatus::active && rule_ == FinanceShareRule::weights) {
        auto* weight = new QLineEdit(weights_.value(member.userId, QStringLiteral("1")));
        weight->setObjectName(QStringLiteral("finance.share.weight.") + member.userId);
        weight->setPlaceholderText(S::weight());
        weight->setAccessibleName(S::weight());
        weight->setAlignment(Qt::AlignCenter);
        weight->setFixedWidth(56);
        const QString userId = member.userId;
        // Stores the text as typed, not the number, so a half-finished or empty entry survives a
        // redraw. Only Save is updated, since a weight changes nothing else on the form.
        connect(weight, &QLineEdit::textEdited, this, [this, weight, userId](const QString& text) {
            const QString kept = weightInput(text);
            if (kept != text)
                weight->setText(kept);
            weights_.insert(userId, kept);
            save_->setEnabled(canSave());
        });
        layout->addWidget(weight);
    }
    if (!me) {
        auto* remove = new QPushButton(S::remove());
        remove->setObjectName(QStringLiteral("finance.share.remove.") + member.userId);
        remove->setFlat(true);
        ZazorButtonRoles::set(remove, ZazorButtonRole::plainDestructive);
        remove->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(remove, &QPushButton::clicked, this, [this, member] { removeMember(member); });
        layout->addWidget(remove);
    }
    return row;
}

// Starts at once, without the question askDissolve puts first. The id is copied because the member
// passed in belongs to the button's handler, which goes away when the rows are redrawn.
void FinanceShareSettingsSheet::removeMember(const Member& member)
{
    const QString userId = member.userId;
    run([userId](FinanceTogetherModel& model, Share share) -> QCoro::Task<> {
        co_await model.removeMember(std::move(share), userId);
    });
}

// The share is looked up by run when the confirmed action starts, not when the question opens, so
// changes that arrive meanwhile are taken into account.
void FinanceShareSettingsSheet::askDissolve()
{
    CardConfirmation::ask(
        this, QStringLiteral("finance.share.dissolveConfirm"), L10n::Finance::Share::dissolve(),
        L10n::Finance::Share::dissolveConfirm(), L10n::Finance::Share::dissolve(), [this] {
            run([](FinanceTogetherModel& model, Share share) -> QCoro::Task<> { co_await model.dissolve(std::move(share)); });
        }, L10n::Finance::Form::cancel());
}

void FinanceShareSettingsSheet::save()
{
    // Return in the name field gets here even while Save is disabled, so the check has to be
    // repeated.
    if (!canSave())
        return;
    UpdateFinanceShareBody body;
    body.name = GraphemeText::spacesTrimmed(name_->text());
    body.rule = rule_;
    // Only the active members get a weight, as the fields show them now.
    if (rule_ == FinanceShareRule::weights)
        body.weights = weightEntries(model_.share(shareId_), weights_);
    run([body](FinanceTogetherModel& model, Share share) -> QCoro::Task<> {
        UpdateFinanceShareBody sent = body;
        // Must come before share is moved into the call. The version belongs to the copy run took
        // at the start, and the body is copied first because a lambda's captures are const.
        sent.expectedVersion = share.version;
        co_await model.updateShare(std::move(share), std::move(sent));
    });
}

// Common path of the three requests. A second one is dropped while the first is running, and busy_
// is set before refresh so that the form is disabled before anything is sent.
void FinanceShareSettingsSheet::run(std::function<QCoro::Task<>(FinanceTogetherModel&, Share)> work)
{
    // The budget as it is at the tap; gone, nothing starts.
    const std::optional<Share> share = model_.share(shareId_);
    if (!share || busy_)
        return;
    busy_ = true;
    failure_.reset();
    refresh();
    FinanceTogetherModel* model = &model_;
    // A coroutine lambda reads its captures from the closure, not from its own frame, so the
    // closure has to live until the task ends. The model is held by pointer and must outlive the
    // request too.
    FinanceFormFrame::send(
        this, [model, work = std::move(work), share = *share]() -> QCoro::Task<> { co_await work(*model, share); },
        [this](std::optional<QString> failure) {
            busy_ = false;
            // After a success the sheet closes; its controls stay at rest.
            if (!failure) {
                Haptics::tap();
                return;
            }
            // Kept until the next request starts, so later refreshes go on showing it. The refresh
            // also enables the form again with the user's edits in place, ready for another try.
            failure_ = std::move(failure);
            refresh();
        },
        &FinanceTogetherModel::message);
}
