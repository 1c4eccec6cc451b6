/*
 * Walks the user through two steps, the default account and the card endings of each account. The
 * step, busy flag, failure and typed card texts are members, and refresh throws the page away and
 * builds it anew from them, so anything that must survive a rebuild has to be stored there first.
 * A choice of account is saved at once by chooseAccount, while card texts wait until advance calls
 * saveCards. Both saves are coroutines that may outlast the widget, so they hold a QPointer to it
 * and check that after each wait before touching a member.
 */
#include "DozudOru/finance/FinanceAutoWizard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/finance/FinanceAutoRecord.h"
#include "api/finance/FinanceAccountPatch.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Sync.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace finance_auto_wizard {

// A capsule of the step marks, or a row's line under it.
class Bar : public QWidget {
public:
    // Keeps the address of the colour, not a copy, so the colour passed in must outlive the bar.
    // Each paint asks it for its current value.
    Bar(const DynamicColor& colour, int height) : colour_(&colour) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_->current());
        // A radius of half the height rounds the ends fully: a step mark 4 high gets a radius of
        // 2.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    const DynamicColor* colour_;
};

QWidget* divider()
{
    return new Bar(Theme::surface2(), 1);
}

QLabel* title(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::title3, Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
    return label;
}

QWidget* iconLine(const char* symbol, const QString& text, const DynamicColor& colour)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(QString::fromLatin1(symbol), colour).pixmap(14, 14));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(ThemedText::label(text, TypeScale::Style::footnote, colour), 1);
    return line;
}

}  // namespace finance_auto_wizard

namespace w = finance_auto_wizard;

// Accepts raw values from 0 up to that of Step::bank and returns none for the rest. A step it
// accepts need not be in sequence(): indexOf then gives -1, so back does nothing and advance goes
// to the first step.
std::optional<FinanceAutoWizard::Step> FinanceAutoWizard::stepFromRaw(int raw)
{
    if (raw < 0 || raw > int(Step::bank))
        return std::nullopt;
    return Step(raw);
}

const QList<FinanceAutoWizard::Step>& FinanceAutoWizard::sequence()
{
    // Wallet and bank automations are set up on a phone.
    static const QList<Step> steps = {Step::account, Step::cards};
    return steps;
}

FinanceAutoWizard::FinanceAutoWizard(AppData& data, QWidget* parent)
    : QWidget(parent), data_(data), cancel_(new QPushButton), next_(new QPushButton), column_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("finance.auto.wizard"));
    setMinimumSize(480, 360);
    resize(560, 680);
    QLabel* heading = ThemedText::label(L10n::Finance::Auto::title(), TypeScale::Style::title3, Theme::text());
    heading->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    cancel_->setObjectName(QStringLiteral("finance.auto.cancel"));
    ZazorButtonRoles::set(cancel_, ZazorButtonRole::secondary);
    // One button serves as both back and cancel. On the cards step the index is 1 and it goes
    // back; on the account step it is 0 and the sheet closes. refresh picks the button's text by
    // the same test, so the two must change together.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (sequence().indexOf(step_) > 0)
            back();
        else
            SheetHost::dismissOrHide(this);
    });
    next_->setObjectName(QStringLiteral("finance.auto.next"));
    next_->setDefault(true);
    ZazorButtonRoles::set(next_, ZazorButtonRole::primary);
    connect(next_, &QPushButton::clicked, this, [this] { advance(); });
    const int pad = int(Theme::Space::l);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(pad, pad, pad, 0);
    top->addWidget(heading, 1);
    auto* body = new QWidget;
    // The body takes ownership of column_, which stays for the wizard's life; refresh replaces
    // only the content widget inside it. The heading and the buttons lie outside the scroll area
    // and are not rebuilt.
    body->setLayout(column_);
    column_->setContentsMargins(pad, 0, pad, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(pad, 0, pad, pad);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    // Both signals are needed, since online() reads the network state from AppData and the offline
    // state from the finance model.
    connect(&data_.finance(), &FinanceModel::changed, this, &FinanceAutoWizard::refresh);
    connect(&data_, &AppData::changed, this, &FinanceAutoWizard::refresh);
    refresh();
}

void FinanceAutoWizard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    prepare();
}

bool FinanceAutoWizard::online() const
{
    return data_.hasNetwork() && !data_.finance().offline();
}

// Fills the card texts from the accounts once, at the first show. The flag stops a later show from
// overwriting what the user has typed. Endings 1234 and 5678 become "1234, 5678", the form the
// field's placeholder shows.
void FinanceAutoWizard::prepare()
{
    if (prepared_)
        return;
    prepared_ = true;
    for (const FinanceModel::Account& account : data_.finance().activeAccounts())
        cards_.insert(account.id, account.cards.value_or(QList<QString>()).join(QStringLiteral(", ")));
    refresh();
}

void FinanceAutoWizard::setCards(const QString& accountId, const QString& text)
{
    cards_.insert(accountId, text.left(cardsLimit));
}

void FinanceAutoWizard::back()
{
    const qsizetype at = sequence().indexOf(step_);
    if (at > 0) {
        step_ = sequence().at(at - 1);
        refresh();
    }
}

// Saves the default account as soon as a row is pressed; none clears it. A press during another
// save is dropped. The rows stay disabled until the final refresh, and a failure is shown on the
// same page.
QCoro::Task<> FinanceAutoWizard::chooseAccount(std::optional<QString> accountId)
{
    if (busy_)
        co_return;
    failure_.reset();
    busy_ = true;
    refresh();
    QPointer<FinanceAutoWizard> self(this);
    FinanceModel* finance = &data_.finance();
    // The failure is kept in a local because the wizard may be gone when the call ends; it moves
    // to the member only after the check below.
    std::optional<QString> failure;
    try {
        co_await finance->setAutoAccount(std::move(accountId));
    } catch (...) {
        failure = FinanceModel::failureText(std::current_exception());
    }
    if (!self)
        co_return;
    failure_ = failure;
    busy_ = false;
    refresh();
}

// Moves to the next step or closes the sheet after the last. Only the cards step has something to
// save first; if that fails, the step stays and refresh shows the reason that saveCards left in
// failure_.
QCoro::Task<> FinanceAutoWizard::advance()
{
    if (busy_)
        co_return;
    failure_.reset();
    QPointer<FinanceAutoWizard> self(this);
    if (step_ == Step::cards) {
        const bool saved = co_await saveCards();
        if (!self)
            co_return;
        if (!saved) {
            refresh();
            co_return;
        }
    }
    const qsizetype at = sequence().indexOf(step_);
    // With two steps, the account step is at 0 and goes on to 1; the cards step is at 1, and 1 + 1
    // reaches the size, so the sheet closes.
    if (at + 1 >= sequence().size()) {
        SheetHost::dismissOrHide(this);
        co_return;
    }
    step_ = sequence().at(at + 1);
    refresh();
}

// Works in two passes: all texts are parsed first, then the changed accounts are sent one by one.
// One text that can't be parsed therefore stops the save before anything is sent. It does not
// refresh at its end, because advance does so or closes the sheet.
QCoro::Task<bool> FinanceAutoWizard::saveCards()
{
    // Holds copies of the accounts, so the loop that waits on each update does not depend on the
    // model's list staying as it was.
    QList<std::pair<FinanceModel::Account, QStringList>> changed;
    for (const FinanceModel::Account& account : data_.finance().activeAccounts()) {
        const std::optional<QStringList> parsed = FinanceAutoRecord::cards(cards_.value(account.id));
        if (!parsed) {
            failure_ = L10n::Finance::Auto::cardsInvalid();
            co_return false;
        }
        // The order counts: a reordered list is a change.
        if (*parsed != account.cards.value_or(QList<QString>()))
            changed.append({account, *parsed});
    }
    // With nothing changed, the step passes without a request and without ever turning busy.
    if (changed.isEmpty())
        co_return true;
    busy_ = true;
    refresh();
    QPointer<FinanceAutoWizard> self(this);
    FinanceModel* finance = &data_.finance();
    for (const auto& [account, cards] : changed) {
        // The patch starts from the version of the account as it was read in the first pass.
        FinanceAccountPatch patch(account.version);
        patch.cards = cards;
        try {
            co_await finance->updateAccount(account, patch);
        } catch (...) {
            // The text is taken inside the handler, where the current exception is still
            // available, and before the check because it needs no member. The first failure ends
            // the loop; accounts already updated are not rolled back here.
            const QString failure = FinanceModel::failureText(std::current_exception());
            if (self) {
                failure_ = failure;
                busy_ = false;
            }
            co_return false;
        }
        if (!self)
            co_return false;
    }
    busy_ = false;
    co_return true;
}

void FinanceAutoWizard::refresh()
{
    const bool last = sequence().indexOf(step_) + 1 == sequence().size();
    cancel_->setText(sequence().indexOf(step_) > 0 ? L10n::Finance::Auto::back() : L10n::Finance::Form::cancel());
    next_->setText(last ? L10n::Finance::Auto::done() : L10n::Finance::Auto::next());
    next_->setEnabled(!busy_);
    // The typed digits keep their field while only the flags change.
    const bool on = online();
    // Deletes the whole page at once, with its fields and row buttons, and the layout drops it
    // too. Code running inside one of those widgets must therefore not call refresh directly,
    // which is why the account rows queue their choice.
    delete content_;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, int(Theme::Space::l));
    column->setSpacing(int(Theme::Space::l));
    column->addWidget(stepMarks());
    column->addWidget(step_ == Step::cards ? cardsPage(on) : accountPage(on));
    if (!on) {
        QWidget* offline = w::iconLine("wifi.slash", L10n::Sync::requiresConnection(), Theme::warning());
        offline->setObjectName(QStringLiteral("finance.auto.offline"));
        column->addWidget(offline);
    }
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.auto.failure"));
        column->addWidget(failure);
    }
    column->addStretch(1);
    column_->addWidget(content_);
}

QWidget* FinanceAutoWizard::stepMarks()
{
    auto* marks = new QWidget;
    marks->setObjectName(QStringLiteral("finance.auto.steps"));
    auto* row = new QHBoxLayout(marks);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (Step step : sequence()) {
        // Compares the enum values, not the places in sequence(), so the marks fill from the left
        // only while the sequence lists its steps in ascending order.
        const bool reached = int(step) <= int(step_);
        row->addWidget(new w::Bar(reached ? FinanceText::financeColors().vivid : Theme::surface2(), 4), 1);
    }
    return marks;
}

QWidget* FinanceAutoWizard::accountPage(bool online)
{
    namespace A = L10n::Finance::Auto;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("finance.auto.accountPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(w::title(A::defaultAccount()));
    column->addWidget(ThemedText::label(A::defaultHint(), TypeScale::Style::subheadline, Theme::textMuted()));
    const auto& overview = data_.finance().overview();
    const std::optional<QString> chosen = overview ? overview->profile.autoAccountId : std::nullopt;
    // The leading empty entry is the row for no default account. Two active accounts thus give
    // three rows with two dividers between them.
    QList<std::optional<FinanceModel::Account>> options{std::nullopt};
    for (const FinanceModel::Account& account : data_.finance().activeAccounts())
        options.append(account);
    auto* card = new IslandCard;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const std::optional<FinanceModel::Account>& option = options[i];
        // The empty row is marked when no account is chosen or the overview has not loaded. A
        // chosen id that is not among the active accounts leaves every row unmarked.
        const bool current = option ? chosen == option->id : !chosen;
        auto* label = new QWidget;
        auto* line = new QHBoxLayout(label);
        line->setContentsMargins(12, 12, 12, 12);
        QLabel* name = ThemedText::label(option ? option->name : A::defaultNone(), TypeScale::Style::body, Theme::text());
        name->setWordWrap(false);
        line->addWidget(name, 1);
        if (current) {
            auto* mark = new QLabel;
            mark->setPixmap(SymbolTable::icon(u"checkmark", Theme::primary()).pixmap(16, 16));
            line->addWidget(mark);
        }
        // Copied for the handler, because option refers into a list that ends with this method.
        const std::optional<QString> id = option ? std::optional(option->id) : std::nullopt;
        // The page is built again as the choice starts: the row's press
        // ends before that.
        auto* button = new PressButton([self = QPointer<FinanceAutoWizard>(this), id] {
            // The wizard is checked twice, at the press and again when the queued call runs, since
            // it may be deleted in between.
            if (self)
                QMetaObject::invokeMethod(
                self.data(), [self, id] {
                    if (self)
                        self->chooseAccount(id);
                },
                Qt::QueuedConnection);
        });
        button->setLabel(label);
        button->setObjectName(option ? QStringLiteral("finance.auto.account.") + option->name
                                     : QStringLiteral("finance.auto.account.none"));
        button->setAccessibleName(option ? option->name : A::defaultNone());
        button->setCheckable(true);
        button->setChecked(current);
        button->setEnabled(online && !busy_);
        card->addWidget(button);
        if (i + 1 < options.size())
            card->addWidget(w::divider());
    }
    column->addWidget(card);
    return page;
}

QWidget* FinanceAutoWizard::cardsPage(bool online)
{
    namespace A = L10n::Finance::Auto;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("finance.auto.cardsPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(w::title(A::cards()));
    column->addWidget(ThemedText::label(A::cardsHint(), TypeScale::Style::subheadline, Theme::textMuted()));
    const QList<FinanceModel::Account> accounts = data_.finance().activeAccounts();
    // Without accounts there is no card, only the hints; saveCards then finds no change and the
    // last step closes the sheet.
    if (!accounts.isEmpty()) {
        auto* card = new IslandCard;
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const FinanceModel::Account& account = accounts[i];
            auto* row = new QWidget;
            auto* stack = new QVBoxLayout(row);
            stack->setContentsMargins(12, 12, 12, 12);
            stack->setSpacing(4);
            stack->addWidget(ThemedText::label(account.name, TypeScale::Style::subheadline, Theme::text()));
            // The text comes from cards_, not from the account, so a rebuilt field shows what was
            // typed and not yet saved.
            auto* field = new QLineEdit(cards_.value(account.id));
            field->setObjectName(QStringLiteral("finance.auto.cards.") + account.name);
            field->setPlaceholderText(QStringLiteral("1234, 5678"));
            field->setAccessibleName(account.name);
            field->setMaxLength(cardsLimit);
            field->setEnabled(online);
            const QString id = account.id;
            // textEdited fires for the user's edits only, and each one goes straight into cards_,
            // where the next rebuild and saveCards read it. The id is captured by value because
            // the list of accounts is local.
            connect(field, &QLineEdit::textEdited, this, [this, id](const QString& text) { setCards(id, text); });
            stack->addWidget(field);
            card->addWidget(row);
            if (i + 1 < accounts.size())
                card->addWidget(w::divider());
        }
        column->addWidget(card);
    }
    QWidget* phone = w::iconLine("iphone", A::macHint(), Theme::textMuted());
    phone->setObjectName(QStringLiteral("finance.auto.phoneHint"));
    column->addWidget(phone);
    return page;
}
