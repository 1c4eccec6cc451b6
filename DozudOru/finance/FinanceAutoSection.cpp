/*
 * Builds the automatic-recording block: a heading, a card with the default account and two
 * buttons, and the sheet host both buttons present into. The constructor creates the labels empty
 * and wires the signals; refresh then fills in all text and icons, and runs again whenever the
 * finance model changes or the language does. The account name is looked up in the model's
 * overview on each refresh, so no copy is kept here that could go stale.
 */
#include "DozudOru/finance/FinanceAutoSection.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceAutoWizard.h"
#include "DozudOru/finance/FinanceImportReviewSheet.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace finance_auto_section {
// These identities tell the host's sheets apart. The dismiss handler compares against the review
// one, so openReview must present under the same constant or closing that sheet would no longer
// reload the finances.
const QString wizard = QStringLiteral("auto-wizard");
const QString review = QStringLiteral("auto-review");
}  // namespace finance_auto_section

FinanceAutoSection::FinanceAutoSection(AppData& data, QWidget* parent)
    : QWidget(parent),
      data_(data),
      sheetHost_(new SheetHost(this)),
      title_(ThemedText::label({}, TypeScale::Style::headline, Theme::text())),
      hint_(ThemedText::label({}, TypeScale::Style::caption, Theme::textMuted())),
      label_(ThemedText::label({}, TypeScale::Style::subheadline, Theme::text())),
      value_(new ElidedLabel),
      setup_(new QPushButton),
      review_(new QPushButton),
      commands_(ThemedText::label({}, TypeScale::Style::footnote, Theme::textMuted()))
{
    setObjectName(QStringLiteral("finance.auto"));
    title_->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    value_->setObjectName(QStringLiteral("finance.auto.defaultAccount"));
    ThemedText::apply(value_, TypeScale::Style::subheadline, Theme::textMuted());
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setup_->setObjectName(QStringLiteral("finance.auto.setup"));
    review_->setObjectName(QStringLiteral("finance.auto.review"));
    for (QPushButton* button : {setup_, review_})
        ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    connect(setup_, &QPushButton::clicked, this, &FinanceAutoSection::openWizard);
    connect(review_, &QPushButton::clicked, this, &FinanceAutoSection::openReview);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(title_);
    heading->addWidget(hint_);
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    const int pad = int(Theme::Space::l);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(int(Theme::Space::m));
    auto* line = new QHBoxLayout;
    line->addWidget(label_);
    // The stretch gives the value the width that the label leaves free, and its right alignment
    // keeps the name at the card's edge.
    line->addWidget(value_, 1);
    stack->addLayout(line);
    stack->addWidget(setup_);
    stack->addWidget(review_);
    // This desktop has no automation app that hands a payment or a bank's
    // notification to a program: the command line's record-payment and
    // parse-bank-notification stand in for it, and this line says how to
    // call them (selectable, so the commands can be copied).
    commands_->setObjectName(QStringLiteral("finance.auto.commands"));
    // Plain text keeps the label from reading angle brackets in the hint as markup, so the
    // commands appear and copy as written.
    commands_->setTextFormat(Qt::PlainText);
    commands_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->addWidget(commands_);
    auto* card = new IslandCard;
    card->addWidget(rows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(heading);
    layout->addWidget(card);

    // Whatever was reviewed shows once the finances are read again; the
    // wizard's own saves reload them already.
    sheetHost_->setOnDismiss([this](const QString& identity) {
        if (identity == finance_auto_section::review)
            data_.finance().load();
    });
    connect(&data_.finance(), &FinanceModel::changed, this, &FinanceAutoSection::refresh);
    // The labels and buttons have no text until this first call, which has to come after all of
    // them exist.
    refresh();
}

// Looks the profile's account id up among the loaded accounts. With the id "a2", an active account
// "a2" gives its name; if "a2" is archived or no longer in the list the result is none, and
// refresh shows the catalogue's text for no default.
std::optional<QString> FinanceAutoSection::defaultAccountName() const
{
    const auto& overview = data_.finance().overview();
    if (!overview || !overview->profile.autoAccountId)
        return std::nullopt;
    for (const auto& account : overview->accounts) {
        if (account.id == *overview->profile.autoAccountId)
            return account.archived ? std::nullopt : std::optional(account.name);
    }
    return std::nullopt;
}

// The factory captures the AppData pointer and not the section, so building the sheet needs
// nothing from this widget.
void FinanceAutoSection::openWizard()
{
    AppData* data = &data_;
    sheetHost_->present(finance_auto_section::wizard, [data] { return new FinanceAutoWizard(*data); });
}

void FinanceAutoSection::openReview()
{
    AppData* data = &data_;
    sheetHost_->present(finance_auto_section::review,
                        [data] { return new FinanceImportReviewSheet(*data, std::nullopt); });
}

// Sets every visible string again, not just the account name, because a language change comes
// through here too. It touches only existing widgets, so it can run any number of times and an
// open sheet is left alone.
void FinanceAutoSection::refresh()
{
    namespace A = L10n::Finance::Auto;
    title_->setText(A::title());
    hint_->setText(A::hint());
    label_->setText(A::defaultAccount());
    // One line: a long name is cut at its end.
    value_->setText(defaultAccountName().value_or(A::defaultNone()));
    setup_->setText(A::setup());
    setup_->setIcon(SymbolTable::icon(u"wand.and.stars", Theme::text()));
    review_->setText(L10n::Finance::Import::toReview());
    review_->setIcon(SymbolTable::icon(u"checklist", Theme::text()));
    commands_->setText(A::desktopHint());
}

// The base class sees the event first; only a language change needs the texts set again.
void FinanceAutoSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}
