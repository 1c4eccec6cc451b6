/*
 * Draws one shared budget from the model: header, tabs, summary, accounts, operations and
 * settlements. rebuild() deletes all sections and makes new ones from share_, tab_, busy_,
 * failure_ and the model's detail, so a change means setting a field and calling
 * scheduleRebuild(), which merges requests into one queued call. The tab is turned by
 * authorFilter() into an author id or no filter, and that decides which records and sections show.
 * Leaving and settling go through run(), which lets one request at a time through and leaves a
 * failure for the header to show.
 */
#include "DozudOru/finance/FinanceSharePanel.h"

#include "DozudOru/finance/FinanceCard.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceShareSummaryCard.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceSettlement;
using Components::Schemas::FinanceShareMember;
using Components::Schemas::FinanceShareMemberStatus;
using Components::Schemas::FinanceSharedAccount;
using Components::Schemas::FinanceSharedOperation;

namespace finance_share_panel {

const QString dot = QStringLiteral(" \u00B7 ");

// A member in the header: a capsule outlined solid for an active member,
// dashed and muted for one who is only invited.
class MemberChip : public QWidget {
public:
    MemberChip(const QString& text, bool invited) : text_(text), invited_(invited)
    {
        setFont(TypeScale::font(TypeScale::Style::caption));
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Room for 10 on either side of the text plus 2 for the outline, and for 3 inside and 3
        // outside the capsule above and below. Text of 60 by 16 gives 82 by 28.
        return QSize(metrics.horizontalAdvance(text_) + 2 * 10 + 2, metrics.height() + 2 * 3 + 2 * 3);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel keeps the 1-wide outline inside the widget, and the further 3 leave the
        // outer band that sizeHint() reserves. A widget of 82 by 28 gets a capsule of 81 by 21.
        const QRectF capsule = QRectF(rect()).adjusted(0.5, 3.5, -0.5, -3.5);
        QPen outline(Theme::border().current(), 1);
        // Dash lengths count in pen widths: at width 1, 4 drawn and 3 left open.
        if (invited_)
            outline.setDashPattern({4, 3});
        painter.setPen(outline);
        painter.setBrush(invited_ ? QBrush(Qt::NoBrush) : QBrush(Theme::surface().current()));
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setPen((invited_ ? Theme::textMuted() : Theme::text()).current());
        painter.drawText(capsule, Qt::AlignCenter, text_);
    }

private:
    QString text_;
    bool invited_;
};

// Cards in as many equal columns of at least 150 points as the width
// holds, 8 points apart; laid out again when the width changes that count.
class AdaptiveGrid : public QWidget {
public:
    static constexpr int minimumColumn = 150;
    static constexpr int gap = 8;

    AdaptiveGrid() : grid_(new QGridLayout(this))
    {
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setSpacing(gap);
    }
    void addCard(QWidget* card)
    {
        cards_.append(card);
        // Places every card again with the present count; until a resize changes it, that is the
        // initial 2.
        place(columns_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // n columns need n * 150 + (n - 1) * 8, which fits when n <= (width + 8) / 158. A width of
        // 308 gives 2 columns, 307 gives 1. The floor of 1 keeps place() from dividing by zero in
        // a very narrow grid.
        const int fitting = std::max(1, (width() + gap) / (minimumColumn + gap));
        if (fitting != columns_)
            place(fitting);
    }

private:
    void place(int columns)
    {
        // Runs over the old and the new count before columns_ changes: going from 3 to 2, column 2
        // must drop to stretch 0 or it would keep a share of the width while empty.
        for (int c = 0; c < std::max(columns, columns_); ++c)
            grid_->setColumnStretch(c, c < columns ? 1 : 0);
        columns_ = columns;
        for (qsizetype i = 0; i < cards_.size(); ++i) {
            // removeWidget() frees the old cell and leaves the card's parent as it is; for a card
            // not yet placed it does nothing. With 2 columns, index 3 goes to row 1, column 1, and
            // index 4 to row 2, column 0.
            grid_->removeWidget(cards_[i]);
            grid_->addWidget(cards_[i], int(i / columns), int(i % columns));
        }
    }

    QGridLayout* grid_;
    QList<QWidget*> cards_;
    int columns_ = 2;
};

QLabel* muted(const QString& text, TypeScale::Style style)
{
    QLabel* label = ThemedText::label(text, style, Theme::textMuted());
    label->setWordWrap(false);
    return label;
}

QLabel* amountLabel(const QString& text, TypeScale::Style style, const DynamicColor& colour)
{
    QLabel* label = ThemedText::label(text, style, colour);
    label->setFont(MonospacedDigits::of(TypeScale::font(style, QFont::DemiBold)));
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* headerButton(const QString& text, const char* symbol, const QString& name)
{
    auto* button = new QPushButton(SymbolTable::icon(QString::fromLatin1(symbol), Theme::text()), text);
    button->setObjectName(name);
    ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

}  // namespace finance_share_panel

FinanceSharePanel::FinanceSharePanel(FinanceTogetherModel& model, Share share, OpenSheet openSheet, QWidget* parent)
    : QWidget(parent), model_(model), share_(std::move(share)), openSheet_(std::move(openSheet)),
      layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("finance.share.panel"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(12);
    connect(&model_, &FinanceTogetherModel::changed, this, &FinanceSharePanel::scheduleRebuild);
    // The first draw is direct, so the panel has its content when the constructor returns; later
    // ones go through scheduleRebuild().
    rebuild();
}

QList<FinanceSharePanel::Tab> FinanceSharePanel::tabs(const Share& share, const QString& me)
{
    namespace S = L10n::Finance::Share;
    // The two fixed ids stand for the user and for everybody; each tab between them uses the
    // member's user id. With one other active member and one invited there are three tabs, as
    // invited and left members get none.
    QList<Tab> tabs{{QStringLiteral("mine"), S::Tabs::mine()}};
    for (const FinanceShareMember& member : share.members) {
        if (member.userId != me && member.status == FinanceShareMemberStatus::active)
            tabs.append({member.userId, member.name.value_or(S::member())});
    }
    tabs.append({QStringLiteral("together"), S::Tabs::together()});
    return tabs;
}

// No value means no filter. Other than the two fixed ids, a tab id is already a user id, so it is
// returned as it is.
std::optional<QString> FinanceSharePanel::authorFilter(const QString& tab, const QString& me)
{
    if (tab == u"together")
        return std::nullopt;
    if (tab == u"mine")
        return me;
    return tab;
}

void FinanceSharePanel::setShare(Share share)
{
    if (share == share_)
        return;
    share_ = std::move(share);
    scheduleRebuild();
}

void FinanceSharePanel::setTab(const QString& tab)
{
    if (tab == tab_)
        return;
    tab_ = tab;
    scheduleRebuild();
}

void FinanceSharePanel::scheduleRebuild()
{
    // A reload changes several fields in a row, and a tab's button must not
    // go while its click is delivered: the panel is drawn once, afterwards.
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(this, &FinanceSharePanel::rebuild, Qt::QueuedConnection);
}

void FinanceSharePanel::rebuild()
{
    // Cleared first, so a change that arrives during this rebuild queues another one and is not
    // lost.
    rebuildQueued_ = false;
    // Everything in layout_ is a widget, so deleting it takes its children and their connections
    // along. The items are owned here once taken.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Null when the model has no detail for this share: header, tabs and the empty records card
    // are drawn all the same.
    const FinanceTogetherModel::Detail* detail = model_.detail(share_.id);
    const std::optional<QString> filter = authorFilter(tab_, model_.me());
    layout_->addWidget(header());
    layout_->addWidget(tabBar());
    if (detail && detail->summary) {
        // The card's callback holds a guarded pointer and does nothing once the panel is gone. It
        // reads share_ at the moment of the call, while `filter` and busy_ are those of this
        // rebuild.
        QPointer<FinanceSharePanel> self(this);
        layout_->addWidget(new FinanceShareSummaryCard(
            model_, share_, *detail->summary, filter, busy_, [self](FinanceShareSummaryCard::Transfers transfers) {
                if (!self)
                    return;
                self->run([share = self->share_, transfers](FinanceTogetherModel& model) -> QCoro::Task<> {
                    co_await model.settle(share, transfers);
                });
            }));
    }
    // Accounts and settlements show only without a filter, on the together tab. accounts() and
    // settlements() dereference the detail unchecked, so these conditions are their precondition.
    if (!filter && detail && !detail->accounts.isEmpty())
        layout_->addWidget(accounts());
    layout_->addWidget(finance_share_panel::muted(L10n::Finance::Share::operations(), TypeScale::Style::subheadline));
    layout_->addWidget(records(filter));
    if (!filter && detail && !detail->settlements.isEmpty()) {
        layout_->addWidget(finance_share_panel::muted(L10n::Finance::Share::history(), TypeScale::Style::subheadline));
        layout_->addWidget(settlements());
    }
}

QWidget* FinanceSharePanel::header()
{
    namespace S = L10n::Finance::Share;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* names = new QWidget;
    names->setObjectName(QStringLiteral("finance.share.members"));
    auto* flow = new FlowLayout(6, names);
    QLabel* name = ThemedText::label(share_.name, TypeScale::Style::body, Theme::text());
    name->setFont(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
    name->setWordWrap(false);
    name->setContentsMargins(0, 3, 4, 3);
    flow->addWidget(name);
    for (const FinanceShareMember& member : share_.members) {
        if (member.status == FinanceShareMemberStatus::left)
            continue;
        const bool invited = member.status == FinanceShareMemberStatus::invited;
        QString text = model_.memberName(member.userId, share_);
        if (invited)
            text += finance_share_panel::dot + S::invited();
        auto* chip = new finance_share_panel::MemberChip(text, invited);
        chip->setObjectName(QStringLiteral("finance.share.memberChip.") + member.userId);
        flow->addWidget(chip);
    }
    column->addWidget(names);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Read once for this draw; a change of the model or of busy_ queues a rebuild, which brings
    // the buttons up to date.
    const bool enabled = !model_.offline() && !busy_;
    const QString id = share_.id;
    // The owner gets Invite and Settings and no way to leave here; everyone else gets Leave alone.
    if (share_.ownerId == model_.me()) {
        QPushButton* invite = finance_share_panel::headerButton(S::invite(), "person.badge.plus",
                                                                QStringLiteral("finance.share.invite"));
        connect(invite, &QPushButton::clicked, this,
                [this, id] { openSheet_(FinanceSheet::forShare(FinanceSheet::Kind::shareInvite, id)); });
        QPushButton* settings = finance_share_panel::headerButton(S::settings(), "gearshape",
                                                                  QStringLiteral("finance.share.settings"));
        connect(settings, &QPushButton::clicked, this,
                [this, id] { openSheet_(FinanceSheet::forShare(FinanceSheet::Kind::shareSettings, id)); });
        for (QPushButton* button : {invite, settings}) {
            button->setEnabled(enabled);
            buttons->addWidget(button);
        }
    } else {
        QPushButton* leave = finance_share_panel::headerButton(S::leave(), "rectangle.portrait.and.arrow.right",
                                                               QStringLiteral("finance.share.leave"));
        leave->setEnabled(enabled);
        connect(leave, &QPushButton::clicked, this, &FinanceSharePanel::askLeave);
        buttons->addWidget(leave);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.share.panelFailure"));
        failure->setWordWrap(true);
        column->addWidget(failure);
    }
    return box;
}

QWidget* FinanceSharePanel::tabBar()
{
    const QList<Tab> items = tabs(share_, model_.me());
    // Two tabs are fixed, so more than three means at least two other active members; then chips
    // in a FlowLayout take the place of the segments.
    if (items.size() > 3) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("finance.share.tabChips"));
        auto* flow = new FlowLayout(6, row);
        for (const Tab& item : items) {
            const QString id = item.id;
            auto* chip = new IslandChip(item.title, tab_ == id, [this, id] { setTab(id); });
            chip->setObjectName(QStringLiteral("finance.share.tab.") + id);
            flow->addWidget(chip);
        }
        return row;
    }
    auto* picker = new ZazorSegmentedControl;
    picker->setObjectName(QStringLiteral("finance.share.tabs"));
    picker->setAccessibleName(L10n::Finance::Share::title());
    for (qsizetype i = 0; i < items.size(); ++i) {
        picker->addSegment(QStringLiteral("finance.share.tab.") + items[i].id, items[i].title);
        if (items[i].id == tab_)
            picker->setCurrent(int(i));
    }
    // `items` is captured by value, so an index refers to the tabs this control was built with
    // even if the share has changed since. The range check ignores an index outside them, such as
    // -1.
    connect(picker, &ZazorSegmentedControl::chosen, this, [this, items](int index) {
        if (index >= 0 && index < items.size())
            setTab(items[index].id);
    });
    return picker;
}

QWidget* FinanceSharePanel::accounts()
{
    namespace S = L10n::Finance::Share;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("finance.share.accounts"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(finance_share_panel::muted(S::accounts(), TypeScale::Style::subheadline));
    auto* grid = new finance_share_panel::AdaptiveGrid;
    const QList<FinanceSharedAccount>& shared = model_.detail(share_.id)->accounts;
    for (qsizetype i = 0; i < shared.size(); ++i) {
        const FinanceSharedAccount& account = shared[i];
        auto* card = new finance_view::Card(14);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(4);
        layout->addWidget(finance_share_panel::muted(account.account.name, TypeScale::Style::caption));
        for (const auto& balance : account.account.balances) {
            const QFont font = MonospacedDigits::of(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
            // fittedLabel() may shrink the text to 0.7 of its size before it is cut: a 17 point
            // font goes down to about 12.
            QLabel* amount = FinanceRows::fittedLabel(FinanceText::formatFinanceAmount(balance.amount, balance.code),
                                                      font, 0.7);
            // The label's own font is passed back, so the size that fittedLabel() left is kept
            // while the colour is set.
            ThemedText::apply(amount, amount->font(), Theme::text());
            layout->addWidget(amount);
        }
        // An account of someone else is marked read-only with its owner's name, or the general
        // word for a member when the name is absent.
        const QString owner = account.ownerId == model_.me()
                                  ? S::me()
                                  : S::readOnly({account.ownerName.value_or(S::member())});
        layout->addWidget(finance_share_panel::muted(owner, TypeScale::Style::caption));
        grid->addCard(card);
    }
    column->addWidget(grid);
    return box;
}

QWidget* FinanceSharePanel::records(const std::optional<QString>& filter)
{
    namespace S = L10n::Finance::Share;
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.share.records"));
    QList<FinanceSharedOperation> shown;
    if (const FinanceTogetherModel::Detail* detail = model_.detail(share_.id)) {
        for (const FinanceSharedOperation& record : detail->operations) {
            // Filters the operations already loaded; nothing is requested for a tab. With authors
            // A, B, A and the filter A, two records are shown in their order.
            if (!filter || record.authorId == *filter)
                shown.append(record);
        }
    }
    if (shown.isEmpty()) {
        QLabel* empty = ThemedText::label(S::noOperations(), TypeScale::Style::subheadline, Theme::textMuted());
        empty->setObjectName(QStringLiteral("finance.share.noOperations"));
        empty->setWordWrap(true);
        empty->setContentsMargins(12, 12, 12, 12);
        card->addWidget(empty);
        return card;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const FinanceSharedOperation& record = shown[i];
        const auto& operation = record.operation;
        const bool last = i + 1 == shown.size();
        QWidget* row = FinanceRows::row(!last);
        row->setObjectName(QStringLiteral("finance.share.record.") + operation.id);
        auto* layout = static_cast<QHBoxLayout*>(row->layout());
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The note comes first, then the category, then a word for the kind: an expense with
        // neither reads as having no category, an income as income.
        const QString title = operation.note.value_or(record.categoryName.value_or(
            operation.kind == FinanceOperationKind::income ? L10n::Finance::Kinds::income() : L10n::Finance::noCategory()));
        QLabel* titleLabel = ThemedText::label(title, TypeScale::Style::body, Theme::text());
        titleLabel->setWordWrap(false);
        texts->addWidget(titleLabel);
        // Author and day are always there, the account only when known; a record without one has
        // two parts.
        QStringList parts{model_.memberName(record.authorId, share_)};
        if (record.accountName)
            parts.append(*record.accountName);
        parts.append(FinanceText::formatFinanceDay(operation.at));
        texts->addWidget(finance_share_panel::muted(parts.join(finance_share_panel::dot), TypeScale::Style::caption));
        layout->addLayout(texts, 1);
        const FinanceRowRules::Amount amount =
            FinanceRowRules::amount(operation.kind, operation.from.amount, operation.from.asset);
        const bool income = operation.kind == FinanceOperationKind::income;
        layout->addWidget(finance_share_panel::amountLabel(amount.text, TypeScale::Style::body,
                                                           income ? Theme::success() : Theme::text()));
        row->setAccessibleName(title + QStringLiteral(", ") + amount.text);
        row->setAccessibleDescription(parts.join(finance_share_panel::dot));
        if (last) {
            // The last row's id is the key: once a page puts another row last, that one may ask
            // again, while a redraw with the same last row in view does not. The action captures
            // the model and the share id and not the panel, as loading may outlast it.
            FinanceRows::onFirstInView(row, operation.id, [model = &model_, id = share_.id] {
                // Without captures, so the values the coroutine uses live in its frame as
                // parameters and survive this callback.
                [](FinanceTogetherModel* model, QString id) -> QCoro::Task<> {
                    co_await model->loadMoreOperations(std::move(id));
                }(model, id);
            });
        }
        card->addWidget(row);
    }
    return card;
}

QWidget* FinanceSharePanel::settlements()
{
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.share.settlements"));
    // A reference into the model's detail, used only while the rows are built; what outlives this
    // call captures copies.
    const QList<FinanceSettlement>& list = model_.detail(share_.id)->settlements;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const FinanceSettlement& settlement = list[i];
        const bool last = i + 1 == list.size();
        QWidget* row = FinanceRows::row(!last);
        row->setObjectName(QStringLiteral("finance.share.settlement.") + settlement.id);
        auto* layout = static_cast<QHBoxLayout*>(row->layout());
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        QLabel* who = ThemedText::label(model_.memberName(settlement.fromUserId, share_) + QStringLiteral(" → ") +
                                            model_.memberName(settlement.toUserId, share_),
                                        TypeScale::Style::subheadline, Theme::text());
        who->setWordWrap(false);
        line->addWidget(who);
        line->addWidget(finance_share_panel::muted(finance_share_panel::dot + FinanceText::formatFinanceDay(settlement.at),
                                                   TypeScale::Style::caption));
        line->addStretch(1);
        layout->addLayout(line, 1);
        layout->addWidget(finance_share_panel::amountLabel(
            FinanceText::formatFinanceAmount(settlement.amount, settlement.asset), TypeScale::Style::subheadline,
            Theme::text()));
        if (last) {
            // Pages like the records, but with the settlement's id as key and its own request for
            // the next page.
            FinanceRows::onFirstInView(row, settlement.id, [model = &model_, id = share_.id] {
                [](FinanceTogetherModel* model, QString id) -> QCoro::Task<> {
                    co_await model->loadMoreSettlements(std::move(id));
                }(model, id);
            });
        }
        card->addWidget(row);
    }
    return card;
}

void FinanceSharePanel::askLeave()
{
    CardConfirmation::ask(this, QStringLiteral("finance.share.leaveConfirm"), share_.name,
                                             L10n::Finance::Share::leaveConfirm(), L10n::Finance::Share::leave(), [this] {
                                                 // share_ is copied when this callback runs and not
                                                 // when the question opens, so the request carries
                                                 // the share the panel holds by then.
                                                 run([share = share_](FinanceTogetherModel& model) -> QCoro::Task<> {
                                                     co_await model.respond(share, FinanceShareAction::leave);
                                                 });
                                             }, L10n::Finance::Form::cancel());
}

void FinanceSharePanel::run(std::function<QCoro::Task<>(FinanceTogetherModel&)> work)
{
    // A second call while one is running is dropped and not queued.
    if (busy_)
        return;
    busy_ = true;
    failure_.reset();
    scheduleRebuild();
    // `work` is moved into the coroutine's frame because it owns the captures, such as the share,
    // that its own coroutine reads after a suspension. The model is a plain pointer and has to
    // outlive the request; the panel need not.
    [](QPointer<FinanceSharePanel> self, FinanceTogetherModel* model,
       std::function<QCoro::Task<>(FinanceTogetherModel&)> work) -> QCoro::Task<> {
        std::optional<QString> failure;
        // Any exception becomes a message here; one that escaped would skip the lines below and
        // leave busy_ set, with the buttons off for good.
        try {
            co_await work(*model);
        } catch (...) {
            failure = FinanceTogetherModel::message(std::current_exception());
        }
        // The panel may have been deleted during the wait, so no member is touched before this
        // check.
        if (!self)
            co_return;
        if (!failure)
            Haptics::tap();
        self->busy_ = false;
        self->failure_ = std::move(failure);
        self->scheduleRebuild();
    }(QPointer<FinanceSharePanel>(this), &model_, std::move(work));
}
