#include "DozudOru/finance/FinanceTogetherSection.h"

#include "DozudOru/finance/FinanceCard.h"
#include "DozudOru/finance/FinanceSharePanel.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceShare;
using Components::Schemas::FinanceShareMember;

namespace finance_together_section {

// The owner's name on an invitation: the owner's member entry, else the
// general word.
QString ownerName(const FinanceShare& share)
{
    for (const FinanceShareMember& member : share.members) {
        if (member.userId == share.ownerId)
            return member.name.value_or(L10n::Finance::Share::member());
    }
    return L10n::Finance::Share::member();
}

}  // namespace finance_together_section

FinanceTogetherSection::FinanceTogetherSection(FinanceTogetherModel& model, OpenSheet openSheet, QWidget* parent)
    : QWidget(parent), model_(model), openSheet_(std::move(openSheet)), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("finance.together"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    // A reload changes several fields in a row: the block is drawn again
    // once they have all landed.
    connect(&model_, &FinanceTogetherModel::changed, this, [this] {
        QMetaObject::invokeMethod(this, &FinanceTogetherSection::rebuild, Qt::QueuedConnection);
    });
    rebuild();
}

void FinanceTogetherSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void FinanceTogetherSection::rebuild()
{
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (item->widget() != panel_)
            delete item->widget();
        delete item;
    }
    layout_->addWidget(header());
    for (const FinanceShare& share : model_.invitations())
        layout_->addWidget(invitationCard(share));
    if (model_.activeShares().size() > 1)
        layout_->addWidget(chips());
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.share.failure"));
        failure->setWordWrap(true);
        layout_->addWidget(failure);
    }
    placePanel();
}

void FinanceTogetherSection::placePanel()
{
    const std::optional<FinanceShare> current = model_.current();
    if (panel_ && (!current || panel_->shareId() != current->id)) {
        delete panel_;
        panel_ = nullptr;
    }
    if (!current)
        return;
    if (panel_)
        panel_->setShare(*current);
    else
        panel_ = new FinanceSharePanel(model_, *current, openSheet_);
    layout_->addWidget(panel_);
}

QWidget* FinanceTogetherSection::header()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel* title = ThemedText::label(L10n::Finance::Share::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    titles->addWidget(title);
    if (model_.activeShares().isEmpty()) {
        QLabel* hint = ThemedText::label(L10n::Finance::Share::hint(), TypeScale::Style::caption, Theme::textMuted());
        hint->setObjectName(QStringLiteral("finance.share.hint"));
        hint->setWordWrap(true);
        titles->addWidget(hint);
    }
    layout->addLayout(titles, 1);
    auto* add = new QPushButton(SymbolTable::icon(u"plus", Theme::primary()), L10n::Finance::Share::new_());
    add->setObjectName(QStringLiteral("finance.share.new"));
    add->setFlat(true);
    add->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    ZazorButtonRoles::set(add, ZazorButtonRole::link);
    add->setEnabled(!model_.offline());
    if (model_.offline()) {
        auto* faded = new QGraphicsOpacityEffect(add);
        faded->setOpacity(0.45);
        add->setGraphicsEffect(faded);
    }
    connect(add, &QPushButton::clicked, this,
            [this] { openSheet_(FinanceSheet::plain(FinanceSheet::Kind::shareNew)); });
    layout->addWidget(add, 0, Qt::AlignTop);
    return row;
}

QWidget* FinanceTogetherSection::invitationCard(const FinanceShare& share)
{
    auto* card = new finance_view::Card(18);
    card->setObjectName(QStringLiteral("finance.share.invitation.") + share.id);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(u"person.2.fill", FinanceText::financeColors().vivid).pixmap(18, 18));
    top->addWidget(icon, 0, Qt::AlignTop);
    QLabel* text = ThemedText::label(
        L10n::Finance::Share::invitedBy({finance_together_section::ownerName(share), share.name}),
        TypeScale::Style::subheadline, Theme::text());
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* decline = new QPushButton(L10n::Finance::Share::decline());
    decline->setObjectName(QStringLiteral("finance.share.decline"));
    ZazorButtonRoles::set(decline, ZazorButtonRole::secondary);
    auto* accept = new QPushButton(L10n::Finance::Share::accept());
    accept->setObjectName(QStringLiteral("finance.share.accept"));
    ZazorButtonRoles::set(accept, ZazorButtonRole::primary);
    for (QPushButton* button : {decline, accept})
        button->setEnabled(!busy_ && !model_.offline());
    connect(decline, &QPushButton::clicked, this, [this, share] { answer(share, false); });
    connect(accept, &QPushButton::clicked, this, [this, share] { answer(share, true); });
    buttons->addWidget(decline);
    buttons->addWidget(accept);
    layout->addLayout(buttons);
    return card;
}

QWidget* FinanceTogetherSection::chips()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("finance.share.chips"));
    auto* flow = new FlowLayout(6, row);
    const std::optional<FinanceShare> current = model_.current();
    for (const FinanceShare& share : model_.activeShares()) {
        const QString id = share.id;
        auto* chip = new IslandChip(share.name, current && current->id == id, [this, id] { model_.setSelected(id); });
        chip->setObjectName(QStringLiteral("finance.share.chip.") + id);
        flow->addWidget(chip);
    }
    return row;
}

void FinanceTogetherSection::answer(FinanceShare share, bool accept)
{
    if (busy_)
        return;
    busy_ = true;
    failure_.reset();
    rebuild();
    [](QPointer<FinanceTogetherSection> self, FinanceTogetherModel* model, FinanceShare share,
       FinanceShareAction action) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await model->respond(std::move(share), action);
        } catch (...) {
            failure = FinanceTogetherModel::message(std::current_exception());
        }
        if (!self)
            co_return;
        self->busy_ = false;
        self->failure_ = failure;
        self->rebuild();
    }(QPointer<FinanceTogetherSection>(this), &model_, std::move(share),
      accept ? FinanceShareAction::accept : FinanceShareAction::decline);
}
