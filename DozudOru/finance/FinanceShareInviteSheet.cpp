/*
 * Lists the people the model offers, each with a button that invites that person into the share
 * named by shareId_. refresh() rebuilds the whole list from the model and the two optionals, busy_
 * and failure_; it runs at construction, after a model change and around an invitation.
 * showEvent() asks for a fresh list, and invite() sends one request at a time, whose callback
 * clears busy_ and, after a failure, stores the message and redraws.
 */
#include "DozudOru/finance/FinanceShareInviteSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceShareMember;
using Components::Schemas::FinanceShareMemberStatus;
using Components::Schemas::FinanceSharePerson;

FinanceShareInviteSheet::FinanceShareInviteSheet(FinanceTogetherModel& model, QString shareId, QWidget* parent)
    : QWidget(parent),
      model_(model),
      shareId_(std::move(shareId)),
      list_(new QWidget),
      footer_(FinanceFormFrame::footer({})),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger()))
{
    setObjectName(QStringLiteral("finance.share.inviteSheet"));
    // Each person's row has its own button: the bar holds Cancel alone.
    AdaptiveForm* form = FinanceFormFrame::grouped(this, L10n::Finance::Share::inviteTitle()).form;
    const FinanceFormFrame::Section people =
        FinanceFormFrame::section(*form, QStringLiteral("finance.share.section.people"));
    auto* listLayout = new QVBoxLayout(list_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    people.rows->addRow(list_);
    footer_->setObjectName(QStringLiteral("finance.share.inviteFooter"));
    people.under->addWidget(footer_);
    error_->setObjectName(QStringLiteral("finance.share.error"));
    error_->setWordWrap(true);
    const FinanceFormFrame::Section failure =
        FinanceFormFrame::section(*form, QStringLiteral("finance.share.section.error"));
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    setMinimumSize(480, 360);
    resize(480, 480);
    // Queued, so the rows are rebuilt from the event loop and not inside the model's signal; a
    // call still waiting when the sheet is destroyed is dropped.
    connect(&model_, &FinanceTogetherModel::changed, this, [this] {
        QMetaObject::invokeMethod(this, &FinanceShareInviteSheet::refresh, Qt::QueuedConnection);
    });
    refresh();
}

void FinanceShareInviteSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fresh people each time the sheet opens; until they come the model's
    // copy shows. The model keeps its list when the request fails.
    [](QPointer<FinanceShareInviteSheet> self, FinanceTogetherModel* model) -> QCoro::Task<> {
        // Both values arrive as parameters, which the coroutine frame copies. Captures would
        // belong to the temporary closure and be gone after the first suspension.
        if (self)
            co_await model->loadPeople();
    }(QPointer<FinanceShareInviteSheet>(this), &model_);
}

void FinanceShareInviteSheet::refresh()
{
    // Members who left can be invited again.
    QSet<QString> taken;
    // A share the model no longer has leaves this set empty; invite() looks the share up again and
    // then does nothing.
    if (const std::optional<FinanceTogetherModel::Share> share = model_.share(shareId_)) {
        for (const FinanceShareMember& member : share->members) {
            // An invited member counts as taken like an active one: of three members active,
            // invited and left, the first two land in the set.
            if (member.status != FinanceShareMemberStatus::left)
                taken.insert(member.userId);
        }
    }
    QLayout* layout = list_->layout();
    // takeAt() hands over the item alone, so the widget and the item are deleted separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<FinanceSharePerson>& people = model_.people();
    if (!people.isEmpty()) {
        auto* card = new IslandCard;
        card->setObjectName(QStringLiteral("finance.share.people"));
        for (qsizetype i = 0; i < people.size(); ++i)
            card->addWidget(personRow(people[i], taken, i + 1 == people.size()));
        layout->addWidget(card);
    }
    footer_->setText(people.isEmpty() ? L10n::Finance::Share::noPeople() : L10n::Finance::Share::inviteHint());
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
}

QWidget* FinanceShareInviteSheet::personRow(const FinanceSharePerson& person, const QSet<QString>& taken, bool last)
{
    namespace S = L10n::Finance::Share;
    QWidget* row = FinanceRows::row(!last);
    row->setObjectName(QStringLiteral("finance.share.person.") + person.userId);
    // The cast relies on FinanceRows::row() giving its row a QHBoxLayout.
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = ThemedText::label(person.name.value_or(S::member()), TypeScale::Style::body, Theme::text());
    name->setWordWrap(false);
    texts->addWidget(name);
    // Being in the budget says more than having finance closed.
    std::optional<QString> caption;
    // A caption also blocks the button below: someone in the share gets the in-share text even
    // with finance closed, and someone outside it with finance open gets none.
    if (taken.contains(person.userId))
        caption = S::inShare();
    else if (!person.financeOpen)
        caption = S::moduleClosed();
    if (caption) {
        QLabel* note = ThemedText::label(*caption, TypeScale::Style::caption, Theme::textMuted());
        note->setObjectName(QStringLiteral("finance.share.personCaption"));
        texts->addWidget(note);
    }
    layout->addLayout(texts, 1);
    auto* button = new QPushButton(S::invite());
    button->setObjectName(QStringLiteral("finance.share.invite.") + person.name.value_or(person.userId));
    ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // busy_ holds one person's id but turns off every button, since only one invitation may run.
    button->setEnabled(!caption && !busy_ && !model_.offline());
    // `person` is captured by value because the model's list may be replaced before the click.
    connect(button, &QPushButton::clicked, this, [this, person] { invite(person); });
    layout->addWidget(button);
    return row;
}

void FinanceShareInviteSheet::invite(const FinanceSharePerson& person)
{
    // Looked up again at the click, so the request carries the model's present share and not the
    // one the rows were drawn from.
    const std::optional<FinanceTogetherModel::Share> share = model_.share(shareId_);
    if (!share || busy_ || model_.offline())
        return;
    // The row of `person` goes with the redraw below.
    const QString userId = person.userId;
    // Set before refresh(), which reads it to draw the buttons disabled.
    busy_ = userId;
    failure_.reset();
    refresh();
    FinanceTogetherModel* model = &model_;
    FinanceFormFrame::send(
        this, [model, share = *share, userId]() -> QCoro::Task<> { co_await model->invite(share, userId); },
        [this](std::optional<QString> failure) {
            busy_.reset();
            // After a success the sheet closes; its controls stay at rest.
            if (!failure) {
                Haptics::tap();
                return;
            }
            failure_ = std::move(failure);
            refresh();
        },
        &FinanceTogetherModel::message);
}
