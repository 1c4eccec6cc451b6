/*
 * Shows the finance account form and sends its result through the model. Edits go from the widgets
 * into form_, which may shorten or change them, and the corrected text is written back. The fill
 * methods rebuild the chips, asset rows and share choices from form_ and the model, and refresh()
 * then derives visibility, enabled state and the error text. Saving and archiving both pass
 * through run(), which uses busy_ to let one request run at a time and emits finished() on
 * success.
 */
#include "DozudOru/finance/FinanceAccountSheet.h"

#include "DozudOru/finance/FinanceFormFrame.h"
#include "DozudOru/finance/FinanceInstitutionChip.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::CreateFinanceAccountBody;
using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceAccountKind;

namespace finance_account_sheet {

// The order is also the order of the combo box: a row's index there is used as an index into this
// list, so the two must be filled alike.
const QList<FinanceAccountKind> kinds = {FinanceAccountKind::card,    FinanceAccountKind::cash,
                                         FinanceAccountKind::deposit, FinanceAccountKind::loan,
                                         FinanceAccountKind::savings, FinanceAccountKind::crypto,
                                         FinanceAccountKind::other};

// The chip key that stands for no institution. It shares the key space with institution ids and is
// never stored in the form.
const QString customKey = QStringLiteral("custom");

QString kindText(FinanceAccountKind kind)
{
    namespace K = L10n::Finance::Account::Kinds;
    switch (kind) {
    case FinanceAccountKind::card: return K::card();
    case FinanceAccountKind::cash: return K::cash();
    case FinanceAccountKind::deposit: return K::deposit();
    case FinanceAccountKind::loan: return K::loan();
    case FinanceAccountKind::savings: return K::savings();
    case FinanceAccountKind::crypto: return K::crypto();
    case FinanceAccountKind::other: return K::other();
    }
    return K::other();
}

}  // namespace finance_account_sheet

// Builds the sections from top to bottom, wires them to form_, and fills the variable parts at the
// end. Later changes to the account in the model do not reset the form, which keeps the copy taken
// here.
FinanceAccountSheet::FinanceAccountSheet(FinanceModel& model, std::optional<FinanceAccount> account, QWidget* parent)
    : QWidget(parent),
      model_(model),
      form_(FinanceAccountForm::prepared(std::move(account), model.baseAsset())),
      // Owned from the start: an account being edited keeps its kind, and
      // the hidden choice is laid in no row.
      kind_(new QComboBox(this)),
      search_(new QLineEdit),
      chips_(new QWidget),
      addAsset_(new QPushButton(L10n::Finance::Account::addAsset())),
      name_(new QLineEdit),
      cards_(new QLineEdit),
      share_(new QComboBox),
      shareFooter_(FinanceFormFrame::footer(L10n::Finance::Account::sharedHint())),
      error_(ThemedText::label({}, TypeScale::Style::footnote, Theme::danger())),
      archive_(new QPushButton(L10n::Finance::Account::archive()))
{
    namespace A = L10n::Finance::Account;
    using finance_account_sheet::kinds;
    setObjectName(QStringLiteral("finance.account"));
    const FinanceFormFrame::Grouped frame = FinanceFormFrame::grouped(
        this, form_.account ? A::titleEdit() : A::titleNew(), QStringLiteral("finance.account.save"), [this] { save(); });
    frame.bar->titleLabel()->setObjectName(QStringLiteral("finance.account.title"));
    save_ = frame.confirm;
    // Captures the local frame by reference, so it is usable only while the constructor runs and
    // must not be kept in a connection.
    const auto section = [&frame](const char* name, const QString& header = {}) {
        return FinanceFormFrame::section(*frame.form, QStringLiteral("finance.account.section.") + QLatin1String(name),
                                         header);
    };

    kind_->setObjectName(QStringLiteral("finance.account.kind"));
    kind_->setAccessibleName(A::kind());
    for (FinanceAccountKind kind : kinds)
        kind_->addItem(finance_account_sheet::kindText(kind), toRaw(kind));
    // Set before the connection is made, and activated fires only for a user's choice in any case,
    // so this does not run the handler.
    kind_->setCurrentIndex(int(kinds.indexOf(form_.kind)));
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        form_.kind = finance_account_sheet::kinds.value(index);
        // Without a query the offered institutions depend on the kind, so they are rebuilt.
        // refresh() follows because the cards field and the button for another asset depend on it
        // too.
        fillChips();
        refresh();
    });
    // Only a new account gets the kind row; for an existing one the combo box stays a hidden child
    // of the sheet.
    if (!form_.account)
        section("kind").rows->addRow(A::kind(), kind_);
    else
        kind_->hide();

    FinanceFormFrame::Section institution = section("institution", A::institution());
    search_->setObjectName(QStringLiteral("finance.account.search"));
    search_->setPlaceholderText(A::institutionSearch());
    search_->setAccessibleName(A::institution());
    // textEdited is emitted for typing but not for setText(). The handlers that write corrected
    // text back therefore do not call themselves.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.query = text;
        fillChips();
    });
    institution.rows->addRow(search_);
    // This outer layout stays for the life of the sheet; fillChips() swaps the single widget
    // inside it.
    auto* chipsLayout = new QVBoxLayout(chips_);
    chipsLayout->setContentsMargins(0, 4, 0, 4);
    institution.rows->addRow(chips_);

    name_->setObjectName(QStringLiteral("finance.account.name"));
    name_->setPlaceholderText(A::name());
    name_->setAccessibleName(A::name());
    name_->setText(form_.name);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setName(text);
        // Written back only when the form changed the text, as when it was cut at the limit.
        // Setting it after each key would move the cursor to the end while the user edits in the
        // middle.
        if (name_->text() != form_.name)
            name_->setText(form_.name);
    });
    connect(name_, &QLineEdit::returnPressed, this, &FinanceAccountSheet::save);
    section("name", A::name()).rows->addRow(name_);

    FinanceFormFrame::Section assets = section("assets", A::assets());
    rows_ = new QVBoxLayout;
    rows_->setSpacing(int(Theme::Space::xs));
    assets.rows->addRow(rows_);
    addAsset_->setObjectName(QStringLiteral("finance.account.addAsset"));
    ZazorButtonRoles::set(addAsset_, ZazorButtonRole::secondary);
    connect(addAsset_, &QPushButton::clicked, this, [this] {
        form_.addAsset();
        // The rows are rebuilt from the form, which already holds what was typed in the others, so
        // no input is lost.
        fillRows();
        refresh();
    });
    assets.under->addWidget(addAsset_, 0, Qt::AlignLeft);
    assets.under->addWidget(FinanceFormFrame::footer(A::assetHint()));

    FinanceFormFrame::Section cards = section("cards", L10n::Finance::Auto::cards());
    cardsSection_ = cards.box;
    cards_->setObjectName(QStringLiteral("finance.account.cards"));
    cards_->setPlaceholderText(QStringLiteral("1234, 5678"));
    cards_->setAccessibleName(L10n::Finance::Auto::cards());
    cards_->setText(form_.cards);
    connect(cards_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.setCards(text);
        if (cards_->text() != form_.cards)
            cards_->setText(form_.cards);
        // Needed because a filled cards field keeps its section visible for kinds other than card;
        // emptying it there hides the section.
        refresh();
    });
    cards.rows->addRow(cards_);
    cards.under->addWidget(FinanceFormFrame::footer(L10n::Finance::Auto::cardsHint()));

    FinanceFormFrame::Section shared = section("shared");
    shareSection_ = shared.box;
    share_->setObjectName(QStringLiteral("finance.account.shared"));
    share_->setAccessibleName(A::shared());
    connect(share_, &QComboBox::activated, this, [this](int index) {
        // The item's data is the share id, empty for the "not shared" row. The footer's visibility
        // depends on it, hence the refresh.
        form_.shareId = share_->itemData(index).toString();
        refresh();
    });
    shared.rows->addRow(A::shared(), share_);
    shared.under->addWidget(shareFooter_);

    error_->setObjectName(QStringLiteral("finance.account.error"));
    error_->setWordWrap(true);
    FinanceFormFrame::Section failure = section("error");
    failure.rows->addRow(error_);
    errorSection_ = failure.box;
    archive_->setObjectName(QStringLiteral("finance.account.archive"));
    ZazorButtonRoles::set(archive_, ZazorButtonRole::destructive);
    connect(archive_, &QPushButton::clicked, this, &FinanceAccountSheet::archive);
    FinanceFormFrame::Section archive = section("archive");
    archive.under->addWidget(archive_, 0, Qt::AlignLeft);
    // Set once, since a sheet does not turn from a new account into an existing one.
    archive.box->setVisible(form_.account.has_value());
    setMinimumSize(480, 360);
    resize(560, 680);

    // The asset rows are left out on purpose of this update: they depend on the form alone, and
    // rebuilding them would take the focus from a balance being typed.
    connect(&model_, &FinanceModel::changed, this, [this] {
        fillChips();
        fillShares();
        refresh();
    });
    // The first fill runs after the widgets and sections exist, since refresh() reads the section
    // boxes stored above.
    fillChips();
    fillRows();
    fillShares();
    refresh();
}

void FinanceAccountSheet::fillChips()
{
    QLayout* layout = chips_->layout();
    // A layout item does not own its widget, so both are deleted. Deleting the container takes its
    // chips and their connections with it.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("finance.institution"));
    auto* flow = new FlowLayout(6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    const QString chosen = form_.institutionId.value_or(finance_account_sheet::customKey);
    // Captures locals by reference and is called only inside this method. The click handler
    // outlives it, so it holds its own copy of the key.
    const auto add = [&](const QString& key, const QString& title, std::optional<QColor> dot) {
        auto* chip = new FinanceInstitutionChip(title, dot, chips);
        chip->setObjectName(QStringLiteral("finance.institution.") + key);
        chip->setChecked(key == chosen);
        connect(chip, &QAbstractButton::clicked, this, [this, key] { pickInstitution(key); });
        flow->addWidget(chip);
    };
    for (const auto& institution : form_.institutionOptions(model_.overview()))
        add(institution.id, institution.name, avatarHex(institution.color));
    // Added after the catalogue chips and outside their limit, so choosing no institution stays
    // possible even when a query matches nothing.
    add(finance_account_sheet::customKey, L10n::Finance::Account::custom(), std::nullopt);
    layout->addWidget(chips);
    // New widgets join the end of Qt's tab chain, so the order is set again after each rebuild.
    FinanceFormFrame::orderTabs(this);
}

// Called from a chip's own clicked signal. It therefore only updates the check marks and does not
// call fillChips(), which would delete the chip while it is still emitting.
void FinanceAccountSheet::pickInstitution(const QString& key)
{
    if (key == finance_account_sheet::customKey) {
        // Leaves the name alone; on saving an existing account the missing id is sent as a clear.
        form_.institutionId.reset();
    } else {
        // Asks the form for the same options the chips were made from, since query and kind have
        // not changed since. The key is looked up there to get the full institution, whose name
        // may fill a blank name field.
        for (const auto& institution : form_.institutionOptions(model_.overview())) {
            if (institution.id == key)
                form_.chooseInstitution(institution);
        }
        if (name_->text() != form_.name)
            name_->setText(form_.name);
    }
    // The chips show the new choice.
    for (auto* chip : chips_->findChildren<FinanceInstitutionChip*>())
        chip->setChecked(chip->objectName() == QStringLiteral("finance.institution.") + key);
}

// Discards the row widgets and makes new ones from form_.assets. The form is the source of truth,
// so it must hold the typed text before this is called, which the textEdited handlers see to.
void FinanceAccountSheet::fillRows()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < form_.assets.size(); ++i) {
        const QUuid id = form_.assets[i].id;
        // Handlers keep the row's id, not its position, and look the position up at each edit. It
        // gives -1 when no row has that id, and the handlers then leave the form as it is.
        const auto index = [this, id] {
            for (qsizetype n = 0; n < form_.assets.size(); ++n) {
                if (form_.assets[n].id == id)
                    return n;
            }
            return qsizetype(-1);
        };
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("finance.account.assetRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* code = new QLineEdit(form_.assets[i].code);
        code->setObjectName(QStringLiteral("finance.account.asset"));
        code->setPlaceholderText(L10n::Finance::Account::asset());
        code->setMaximumWidth(140);
        connect(code, &QLineEdit::textEdited, this, [this, code, index](const QString& text) {
            const qsizetype n = index();
            form_.setCode(n, text);
            // The form upper-cases and cuts the code, so typing "usd" is shown as "USD". The -1
            // case is tested before the list is indexed.
            if (n >= 0 && code->text() != form_.assets[n].code)
                code->setText(form_.assets[n].code);
        });
        auto* opening = new QLineEdit(form_.assets[i].opening);
        opening->setObjectName(QStringLiteral("finance.account.opening"));
        opening->setPlaceholderText(L10n::Finance::Account::opening());
        opening->setAlignment(Qt::AlignRight);
        connect(opening, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            // The text is stored as typed, without checks: half-typed amounts must be possible,
            // and request() reads it when saving.
            if (const qsizetype n = index(); n >= 0)
                form_.assets[n].opening = text;
        });
        connect(opening, &QLineEdit::returnPressed, this, &FinanceAccountSheet::save);
        line->addWidget(code);
        line->addWidget(opening, 1);
        rows_->addWidget(row);
    }
    FinanceFormFrame::orderTabs(this);
}

// Rebuilds the choice without touching form_.shareId: clearing and adding items emits no activated
// signal.
void FinanceAccountSheet::fillShares()
{
    const auto shares = model_.together().activeShares();
    const std::optional<QString> own = form_.account ? form_.account->shareId : std::nullopt;
    share_->clear();
    share_->addItem(L10n::Finance::Account::notShared(), QString());
    bool ownListed = false;
    for (const auto& share : shares) {
        share_->addItem(share.name, share.id);
        ownListed = ownListed || (own && share.id == *own);
    }
    // The account may belong to a share that is not among the active ones. It is then listed as a
    // dash under its own id, so the current state can be shown and kept instead of appearing as
    // not shared.
    if (own && !ownListed)
        share_->addItem(QStringLiteral("—"), *own);
    // findData gives -1 for an id that is not listed, and max turns that into row 0, "not shared".
    share_->setCurrentIndex(std::max(0, share_->findData(form_.shareId)));
    // Hidden when there is nothing to choose. An account with a share of its own keeps the section
    // even if no share is active, so that it can be taken out.
    shareSection_->setVisible(!shares.isEmpty() || own.has_value());
}

// Derives the view from form_, failure_ and busy_ and changes none of them, so it can be called
// after any change. It neither rebuilds rows nor writes to the input fields.
void FinanceAccountSheet::refresh()
{
    addAsset_->setVisible(form_.canAddAsset());
    cardsSection_->setVisible(form_.showsCards());
    shareFooter_->setVisible(!form_.shareId.isEmpty());
    error_->setText(failure_.value_or(QString()));
    errorSection_->setVisible(failure_.has_value());
    save_->setEnabled(!busy_);
    archive_->setEnabled(!busy_);
    // Done last, once it is settled which sections are visible.
    FinanceFormFrame::alignLabels(this);
}

void FinanceAccountSheet::save()
{
    // The disabled button is not enough: Return in the name or a balance field calls this
    // directly.
    if (busy_)
        return;
    // An old message is dropped before the new check, so what is shown belongs to this attempt.
    failure_.reset();
    FinanceAccountForm::Request request = form_.request(QDateTime::currentDateTime());
    // A text in the variant means a check failed: it is shown and nothing is sent, and busy_ was
    // never set.
    if (const QString* problem = std::get_if<QString>(&request)) {
        failure_ = *problem;
        refresh();
        return;
    }
    // The work captures the model and copies of its data, not the sheet. As the lambdas are
    // coroutines, their captures live in the closure and not in the coroutine frame, so the
    // closure must be kept until its task has ended.
    FinanceModel* model = &model_;
    if (auto* body = std::get_if<CreateFinanceAccountBody>(&request)) {
        run([model, body = *body]() -> QCoro::Task<> { co_await model->createAccount(body); }, true);
        return;
    }
    // Not a text and not a creation body, so this is the patch, which request() makes only when
    // form_.account is set. That makes the dereference valid.
    run([model, account = *form_.account, patch = std::get<FinanceAccountPatch>(request)]() -> QCoro::Task<> {
        co_await model->updateAccount(account, patch);
    }, true);
}

void FinanceAccountSheet::archive()
{
    // There is nothing to archive for a new account. The fields are not checked here, so an
    // invalid entry in the form does not prevent archiving.
    if (busy_ || !form_.account)
        return;
    FinanceModel* model = &model_;
    run([model, account = *form_.account, patch = form_.archivePatch()]() -> QCoro::Task<> {
        co_await model->updateAccount(account, patch);
    }, false);
}

void FinanceAccountSheet::run(std::function<QCoro::Task<>()> work, bool haptic)
{
    // Set and shown before sending, so a second click or Return is turned away while the request
    // runs.
    busy_ = true;
    refresh();
    FinanceFormFrame::send(this, std::move(work), [this, haptic](std::optional<QString> failure) {
        busy_ = false;
        // A new failure replaces the message; success leaves failure_ as it was. After a failure
        // the sheet stays open with the input intact and its buttons enabled again.
        failure_ = failure ? failure : failure_;
        refresh();
        if (failure)
            return;
        // Only saving asks for the tap; archiving passes false.
        if (haptic)
            Haptics::tap();
        // Emitted last: a receiver may close the sheet, and no member is used after this.
        Q_EMIT finished();
    });
}
