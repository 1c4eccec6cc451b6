#include "DozudOru/finance/FinanceView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceCard.h"
#include "DozudOru/finance/FinanceAccountSheet.h"
#include "DozudOru/finance/FinanceAutoSection.h"
#include "DozudOru/finance/FinanceBudgetSheet.h"
#include "DozudOru/finance/FinanceBudgetsSection.h"
#include "DozudOru/finance/FinanceCategorySheet.h"
#include "DozudOru/finance/FinanceDebtSheet.h"
#include "DozudOru/finance/FinanceDebtsSection.h"
#include "DozudOru/finance/FinanceImportSection.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceObjectSheet.h"
#include "DozudOru/finance/FinanceOperationSheet.h"
#include "DozudOru/finance/FinancePiggySection.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceShareCreateSheet.h"
#include "DozudOru/finance/FinanceShareInviteSheet.h"
#include "DozudOru/finance/FinanceShareSettingsSheet.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceTogetherSection.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/layout/AdaptiveGridLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/layout/RowOrColumnLayout.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/finance/FinanceMath.h"
#include "ZazorKit/finance/GraphemeText.h"
#include "api/schema/Schemas/UpdateFinanceProfileBody.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Sync.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::UpdateFinanceProfileBody;

namespace finance_view {

const QStringList baseAssets = {"RUB", "KZT", "KGS", "USD", "EUR", "TRY", "UZS", "BYN", "GEL", "AMD", "AED"};
constexpr int routeNameLimit = 60;
constexpr int spendingRows = 6;
// The identity of an export's share sheet begins with this.
const QString exportSheet = QStringLiteral("export-");

QLabel* headline(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::headline, Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    return label;
}

QLabel* muted(const QString& text, TypeScale::Style style = TypeScale::Style::subheadline)
{
    QLabel* label = ThemedText::label(text, style, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

// The totals lie on the finance colour of the light appearance in either
// appearance, always in white.
class InkCard : public QWidget {
public:
    InkCard()
        : fill_(FinanceText::financeColors().ink.resolve(ColorScheme::light).name(),
                FinanceText::financeColors().ink.resolve(ColorScheme::light).name())
    {
        PaintedFill::declare(this, fill_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_.current());
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }

private:
    DynamicColor fill_;
};

QLabel* white(const QString& text, TypeScale::Style style, qreal opacity)
{
    auto* label = new QLabel(text);
    label->setFont(TypeScale::font(style));
    QPalette palette = label->palette();
    QColor colour(Qt::white);
    colour.setAlphaF(opacity);
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

}  // namespace finance_view

FinanceView::FinanceView(AppData& data, QWidget* parent)
    : Screen(parent),
      data_(data),
      model_(data.finance()),
      sheetHost_(new SheetHost(this)),
      title_(finance_view::headline({})),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("screen.FinanceView"));
    together_ = new FinanceTogetherSection(
        model_.together(), [this](FinanceSheet sheet) { setSheet(std::move(sheet)); }, this);
    together_->hide();
    debts_ = new FinanceDebtsSection(
        model_.together(), [this](FinanceSheet sheet) { setSheet(std::move(sheet)); }, this);
    debts_->hide();
    setAutoFillBackground(true);
    title_->setObjectName(QStringLiteral("finance.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    auto* refresh = new QPushButton(this);
    refresh->setObjectName(QStringLiteral("finance.refresh"));
    refresh->setIcon(SymbolTable::icon(u"arrow.clockwise", Theme::primary()));
    refresh->setFlat(true);
    refresh->setShortcut(RefreshKey::sequence());
    ZazorButtonRoles::set(refresh, ZazorButtonRole::link);
    connect(refresh, &QPushButton::clicked, this, &FinanceView::load);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(refresh);
    scroll_->setObjectName(QStringLiteral("finance.scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, int(Theme::Space::s), pad, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(titleRow);
    layout->addWidget(scroll_, 1);

    sheetHost_->setWriteBack([this] { sheet_.reset(); });
    // However an export's share sheet goes, the shared copy goes with it.
    sheetHost_->setOnDismiss([](const QString& identity) {
        if (!identity.startsWith(finance_view::exportSheet))
            return;
        try {
            ShareFiles::clearShareFolder();
        } catch (const ShareFiles::Error&) {
        }
    });
    // A load changes many fields one after another: the column is built
    // again once they have all landed.
    connect(&model_, &FinanceModel::changed, this, &FinanceView::scheduleRebuild);
    // The import section keeps its list and running work for the screen's
    // life; each rebuild only moves it into the new column.
    importSection_ = new FinanceImportSection(data_, this);
    autoSection_ = new FinanceAutoSection(data_, this);
    autoSection_->hide();
    connect(importSection_, &FinanceImportSection::exported, this, [this](const QUrl& url) {
        sheetHost_->present(finance_view::exportSheet + url.toString(), [url] { return new ShareSheet(url); });
    });
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> { co_await model_.load(); });
    rebuild();
}

void FinanceView::load()
{
    FinanceModel* model = &model_;
    tasks().start(QStringLiteral("retry"), [model](TaskGuard) -> QCoro::Task<> { co_await model->load(); });
}

void FinanceView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

void FinanceView::setSheet(std::optional<FinanceSheet> sheet)
{
    sheet_ = std::move(sheet);
    // Only the sheets this screen has are presented; other kinds are dropped.
    static const QList<FinanceSheet::Kind> built = {FinanceSheet::Kind::operation, FinanceSheet::Kind::account,
                                                    FinanceSheet::Kind::category, FinanceSheet::Kind::object,
                                                    FinanceSheet::Kind::budget, FinanceSheet::Kind::shareNew,
                                                    FinanceSheet::Kind::shareInvite, FinanceSheet::Kind::shareSettings,
                                                    FinanceSheet::Kind::debt};
    if (!sheet_ || !built.contains(sheet_->kind)) {
        sheet_.reset();
        sheetHost_->present(QString(), {});
        return;
    }
    sheetHost_->present(sheet_->id(), [this] { return buildSheet(); });
}

QWidget* FinanceView::buildSheet()
{
    QWidget* form = nullptr;
    switch (sheet_->kind) {
    case FinanceSheet::Kind::account: form = new FinanceAccountSheet(model_, sheet_->account); break;
    case FinanceSheet::Kind::category: form = new FinanceCategorySheet(model_); break;
    case FinanceSheet::Kind::object: form = new FinanceObjectSheet(model_); break;
    case FinanceSheet::Kind::budget: form = new FinanceBudgetSheet(model_, sheet_->budget); break;
    case FinanceSheet::Kind::shareNew: return new FinanceShareCreateSheet(model_.together());
    case FinanceSheet::Kind::shareInvite: return new FinanceShareInviteSheet(model_.together(), sheet_->shareId);
    case FinanceSheet::Kind::shareSettings: return new FinanceShareSettingsSheet(model_.together(), sheet_->shareId);
    case FinanceSheet::Kind::debt: return new FinanceDebtSheet(model_, sheet_->debt);
    default: form = new FinanceOperationSheet(model_, sheet_->operation, sheet_->operationKind); break;
    }
    form->setMinimumSize(480, 360);
    return form;
}

void FinanceView::showActionError(const QString& text)
{
    actionError_ = text;
    QPointer<FinanceView> self(this);
    auto* box = new QMessageBox(QMessageBox::Warning, L10n::Common::error(), text, QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("finance.actionError"));
    box->addButton(L10n::Common::gotIt(), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QMessageBox::finished, this, [self] {
        if (self)
            self->actionError_.reset();
    });
    box->open();
}

void FinanceView::scheduleRebuild()
{
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(this, &FinanceView::rebuild, Qt::QueuedConnection);
}

void FinanceView::rebuild()
{
    rebuildQueued_ = false;
    title_->setText(L10n::Finance::title());
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("finance.column"));
    auto* layout = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(0, pad, 0, pad);
    layout->setSpacing(pad);
    if (model_.overview() && model_.baseAsset()) {
        addContent(layout);
    } else if (model_.failure()) {
        layout->addWidget(unavailable(*model_.failure()));
    } else {
        auto* spinner = ProgressSpinner::centred(column, 28);
        spinner->setObjectName(QStringLiteral("finance.loading"));
        layout->addSpacing(40);
        layout->addWidget(spinner);
    }
    layout->addStretch(1);
    const int scrolled = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    // The kept sections leave the old column, which goes now, unless the
    // new one holds them.
    for (QWidget* kept : {static_cast<QWidget*>(together_), static_cast<QWidget*>(debts_),
                          static_cast<QWidget*>(importSection_), static_cast<QWidget*>(autoSection_)}) {
        if (kept->parentWidget() != column) {
            kept->hide();
            kept->setParent(this);
        }
    }
    delete scroll_->takeWidget();
    scroll_->setWidget(column);
    scroll_->verticalScrollBar()->setValue(scrolled);
}

QWidget* FinanceView::unavailable(const QString& failure)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("finance.unavailable"));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(int(Theme::Space::s));
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(u"wifi.exclamationmark", Theme::textMuted()).pixmap(40, 40));
    icon->setAlignment(Qt::AlignCenter);
    auto* title = finance_view::headline(L10n::Finance::title());
    title->setAlignment(Qt::AlignCenter);
    auto* text = finance_view::muted(failure);
    text->setAlignment(Qt::AlignCenter);
    layout->addSpacing(40);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(text);
    auto* retry = new QPushButton(L10n::Common::retry());
    retry->setObjectName(QStringLiteral("finance.retry"));
    ZazorButtonRoles::set(retry, ZazorButtonRole::primary);
    connect(retry, &QPushButton::clicked, this, &FinanceView::load);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

QWidget* FinanceView::notice(const QString& text, const char* symbol, bool warning)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    const DynamicColor& colour = warning ? Theme::warning() : Theme::textMuted();
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(QString::fromLatin1(symbol), colour).pixmap(14, 14));
    auto* label = ThemedText::label(text, TypeScale::Style::footnote, colour);
    label->setWordWrap(true);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return row;
}

void FinanceView::addContent(QVBoxLayout* layout)
{
    const bool accounts = !model_.activeAccounts().isEmpty();
    layout->addWidget(finance_view::muted(L10n::Finance::subtitle()));
    if (model_.failure()) {
        QWidget* failure = notice(*model_.failure(), "wifi.exclamationmark", true);
        failure->setObjectName(QStringLiteral("finance.failure"));
        layout->addWidget(failure);
    }
    if (!model_.outbox().waiting().isEmpty()) {
        QWidget* pending = notice(L10n::Finance::Pending::saved(), "tray.and.arrow.up", false);
        pending->setObjectName(QStringLiteral("finance.pendingNotice"));
        layout->addWidget(pending);
    }
    if (accounts) {
        layout->addWidget(totalsCard());
        layout->addWidget(quickActions());
        layout->addWidget(sectionHeader(L10n::Finance::accounts(), L10n::Finance::addAccount(),
                                        QStringLiteral("finance.accounts"),
                                        [this] { setSheet(FinanceSheet::forAccount(std::nullopt)); }));
        layout->addWidget(accountGrid());
        layout->addWidget(new FinanceBudgetsSection(
            model_, budgetsArchived_,
            [this](std::optional<FinanceModel::Budget> budget) { setSheet(FinanceSheet::forBudget(std::move(budget))); },
            [this](bool archived) {
                budgetsArchived_ = archived;
                scheduleRebuild();
            }));
        addSpending(layout);
        layout->addWidget(finance_view::headline(L10n::Finance::recent()));
        layout->addWidget(recentList());
        layout->addWidget(new FinancePiggySection(data_, piggyBusy_, [self = QPointer<FinanceView>(this)](bool busy) {
            if (!self)
                return;
            self->piggyBusy_ = busy;
            self->scheduleRebuild();
        }));
    } else {
        layout->addWidget(emptyCard());
    }
    layout->addWidget(together_);
    together_->show();
    layout->addWidget(debts_);
    debts_->show();
    if (accounts)
        addRoutes(layout);
    addCategories(layout);
    layout->addWidget(finance_view::headline(L10n::Finance::Settings::title()));
    layout->addWidget(settingsCard());
    if (accounts) {
        layout->addWidget(autoSection_);
        autoSection_->show();
    }
    layout->addWidget(importSection_);
    importSection_->show();
}

QWidget* FinanceView::totalsCard()
{
    const QString base = *model_.baseAsset();
    const QMap<QString, QString> rates = model_.rates();
    const FinanceMath::AccountTotal total = FinanceMath::accountTotal(model_.activeAccounts(), base, rates);
    const FinanceMath::MonthTotals month = FinanceMath::monthTotals(model_.month(), base, rates);
    auto* card = new finance_view::InkCard;
    card->setObjectName(QStringLiteral("finance.total"));
    auto* layout = new QVBoxLayout(card);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addWidget(finance_view::white(
        L10n::Finance::total() + QStringLiteral(" · ") + L10n::Finance::totalHint(base), TypeScale::Style::subheadline,
        0.85));
    QFont big = TypeScale::font(TypeScale::Style::largeTitle, QFont::Bold);
    big.setPixelSize(32);
    big = MonospacedDigits::of(big);
    QLabel* amount = FinanceRows::fittedLabel(FinanceText::formatFinanceMinor(total.total, base), big, 0.6);
    amount->setObjectName(QStringLiteral("finance.total.amount"));
    QPalette palette = amount->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    amount->setPalette(palette);
    layout->addWidget(amount);
    layout->addWidget(finance_view::white(
        L10n::Finance::monthSpent() + QStringLiteral(": ") + FinanceText::formatFinanceMinor(month.spent, base) +
            QStringLiteral(" · ") + L10n::Finance::monthIncome() + QStringLiteral(": ") +
            FinanceText::formatFinanceMinor(month.income, base),
        TypeScale::Style::subheadline, 0.85));
    // The note names the codes the account total could not count.
    if (!total.missing.isEmpty()) {
        auto* note = finance_view::white(L10n::Finance::noRate(total.missing.join(QStringLiteral(", "))),
                                         TypeScale::Style::caption, 0.75);
        note->setObjectName(QStringLiteral("finance.total.noRate"));
        layout->addWidget(note);
    }
    card->setAccessibleName(L10n::Finance::total());
    return card;
}

QWidget* FinanceView::quickActions()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("finance.quickActions"));
    auto* layout = new RowOrColumnLayout(int(Theme::Space::s), row);
    // Each symbol takes its button's label colour.
    auto* record = new QPushButton(SymbolTable::icon(u"plus", ZazorButtonRoles::label(ZazorButtonRole::primary)),
                                   L10n::Finance::record());
    record->setObjectName(QStringLiteral("finance.record"));
    ZazorButtonRoles::set(record, ZazorButtonRole::primary);
    connect(record, &QPushButton::clicked, this,
            [this] { setSheet(FinanceSheet::newOperation(FinanceOperationKind::expense)); });
    layout->addWidget(record);
    if (model_.activeAccounts().size() > 1) {
        auto* transfer =
            new QPushButton(SymbolTable::icon(u"arrow.left.arrow.right", Theme::text()), L10n::Finance::transfer());
        transfer->setObjectName(QStringLiteral("finance.transfer"));
        ZazorButtonRoles::set(transfer, ZazorButtonRole::secondary);
        connect(transfer, &QPushButton::clicked, this,
                [this] { setSheet(FinanceSheet::newOperation(FinanceOperationKind::transfer)); });
        layout->addWidget(transfer);
    }
    return row;
}

QWidget* FinanceView::sectionHeader(const QString& title, const QString& button, const QString& name,
                                    std::function<void()> action)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(finance_view::headline(title), 1);
    if (action) {
        auto* add = FinanceRows::plainButton(button, name + QStringLiteral(".add"), "plus");
        connect(add, &QPushButton::clicked, this, std::move(action));
        layout->addWidget(add);
    }
    return row;
}

QWidget* FinanceView::accountGrid()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("finance.accountGrid"));
    auto* layout = new AdaptiveGridLayout(150, int(Theme::Space::s), grid);
    const auto& overview = *model_.overview();
    for (const FinanceModel::Account& account : model_.activeAccounts()) {
        auto* card = new PressCard(Theme::surface(), Theme::border(), 14,
                                   [this, account] { setSheet(FinanceSheet::forAccount(account)); });
        card->setObjectName(QStringLiteral("finance.account.") + account.name);
        card->setAccessibleName(account.name);
        auto* content = new QWidget;
        auto* stack = new QVBoxLayout(content);
        const int pad = int(Theme::Space::m);
        stack->setContentsMargins(pad, pad, pad, pad);
        stack->setSpacing(int(Theme::Space::xs));
        auto* header = new QHBoxLayout;
        header->setSpacing(6);
        for (const auto& institution : overview.institutions) {
            if (account.institutionId && institution.id == *account.institutionId) {
                auto* mark = new QLabel;
                QPixmap dot(8, 8);
                dot.fill(Qt::transparent);
                QPainter painter(&dot);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(avatarHex(institution.color));
                painter.drawEllipse(0, 0, 8, 8);
                painter.end();
                mark->setPixmap(dot);
                header->addWidget(mark);
                break;
            }
        }
        auto* name = new ClampedLabel(1);
        ThemedText::apply(name, TypeScale::Style::caption, Theme::textMuted());
        name->setFullText(account.name);
        header->addWidget(name, 1);
        if (account.shareId) {
            QWidget* shared = FinanceRows::badge(L10n::Finance::sharedBadge(), 6);
            shared->setObjectName(QStringLiteral("finance.sharedBadge"));
            header->addWidget(shared);
        }
        stack->addLayout(header);
        for (const auto& balance : account.balances) {
            QLabel* line = FinanceRows::fittedLabel(FinanceText::formatFinanceAmount(balance.amount, balance.code),
                                                    MonospacedDigits::of(TypeScale::font(TypeScale::Style::body, QFont::DemiBold)),
                                                    0.7);
            ThemedText::apply(line, line->font(), Theme::text());
            stack->addWidget(line);
        }
        card->setLabel(content);
        layout->addWidget(card);
    }
    return grid;
}

void FinanceView::addSpending(QVBoxLayout* layout)
{
    const QString base = *model_.baseAsset();
    QList<std::pair<QString, __int128>> pairs =
        FinanceMath::monthTotals(model_.month(), base, model_.rates()).byCategory.mid(0, finance_view::spendingRows);
    if (pairs.isEmpty() || pairs.first().second <= 0)
        return;
    layout->addWidget(finance_view::headline(L10n::Finance::spentWhere()));
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.spending"));
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    const int pad = int(Theme::Space::l);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(int(Theme::Space::m));
    const __int128 scale = pairs.first().second;
    for (const auto& [categoryId, amount] : pairs) {
        auto* line = new QHBoxLayout;
        const std::optional<QString> name =
            FinanceRowRules::categoryName(*model_.overview(), categoryId.isEmpty() ? std::nullopt : std::optional(categoryId));
        auto* category = new ClampedLabel(1);
        ThemedText::apply(category, TypeScale::Style::subheadline, Theme::text());
        category->setFullText(name.value_or(L10n::Finance::noCategory()));
        line->addWidget(category, 1);
        auto* value = ThemedText::label(FinanceText::formatFinanceMinor(amount, base), TypeScale::Style::subheadline,
                                        Theme::text());
        value->setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)));
        line->addWidget(value);
        // A category's name and amount stand close over its bar.
        auto* pair = new QVBoxLayout;
        pair->setSpacing(int(Theme::Space::xs));
        pair->addLayout(line);
        pair->addWidget(FinanceRows::bar(int(amount * 100 / scale)));
        stack->addLayout(pair);
    }
    card->addWidget(rows);
    layout->addWidget(card);
}

QWidget* FinanceView::recentList()
{
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.recent"));
    const auto& overview = *model_.overview();
    FinanceModel* model = &model_;
    for (const FinanceOutbox::Entry& entry : model_.outbox().entries()) {
        const QString id = entry.id;
        card->addWidget(FinanceRows::pendingRow(entry, overview, [model, id] { model->removeOutboxEntry(id); }));
    }
    const QList<FinanceModel::Operation>& recent = model_.recent();
    if (recent.isEmpty() && model_.outbox().entries().isEmpty()) {
        auto* empty = finance_view::muted(L10n::Finance::emptyOps());
        empty->setObjectName(QStringLiteral("finance.emptyOps"));
        empty->setContentsMargins(12, 12, 12, 12);
        card->addWidget(empty);
        return card;
    }
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const FinanceModel::Operation operation = recent.at(i);
        QWidget* row = FinanceRows::operationRow(operation, overview, i < recent.size() - 1,
                                                 [this, operation] { setSheet(FinanceSheet::editOperation(operation)); });
        // The last row coming into view asks for the next page.
        if (i + 1 == recent.size())
            FinanceRows::onFirstInView(row, operation.id, [model = &model_] {
                [](FinanceModel* m) -> QCoro::Task<> { co_await m->loadMoreRecent(); }(model);
            });
        card->addWidget(row);
    }
    return card;
}

QWidget* FinanceView::emptyCard()
{
    auto* card = new finance_view::Card(18);
    card->setObjectName(QStringLiteral("finance.empty"));
    auto* stack = new QVBoxLayout(card);
    const int pad = int(Theme::Space::l);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(int(Theme::Space::s));
    stack->addWidget(finance_view::headline(L10n::Finance::Empty::title()));
    stack->addWidget(finance_view::muted(L10n::Finance::Empty::hint()));
    auto* add = new QPushButton(SymbolTable::icon(u"wallet.bifold", ZazorButtonRoles::label(ZazorButtonRole::primary)),
                                L10n::Finance::addAccount());
    add->setObjectName(QStringLiteral("finance.empty.addAccount"));
    ZazorButtonRoles::set(add, ZazorButtonRole::primary);
    connect(add, &QPushButton::clicked, this, [this] { setSheet(FinanceSheet::forAccount(std::nullopt)); });
    stack->addWidget(add, 0, Qt::AlignLeft);
    return card;
}

void FinanceView::addRoutes(QVBoxLayout* layout)
{
    auto* heading = new QWidget;
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->setSpacing(2);
    headingLayout->addWidget(sectionHeader(L10n::Finance::Routes::title(), L10n::Finance::Routes::new_(),
                                           QStringLiteral("finance.routes"), [this] {
                                               routeName_ = QString();
                                               rebuild();
                                           }));
    headingLayout->addWidget(finance_view::muted(L10n::Finance::Routes::hint(), TypeScale::Style::caption));
    layout->addWidget(heading);
    if (routeName_) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(int(Theme::Space::s));
        auto* field = new QLineEdit(*routeName_);
        field->setObjectName(QStringLiteral("finance.routes.name"));
        field->setPlaceholderText(L10n::Finance::Routes::namePlaceholder());
        field->setAccessibleName(L10n::Finance::Routes::name());
        auto* save = new QPushButton(L10n::Finance::Form::save());
        save->setObjectName(QStringLiteral("finance.routes.save"));
        const auto enable = [this, save] {
            save->setEnabled(!routeBusy_ && !GraphemeText::spacesTrimmed(*routeName_).isEmpty());
        };
        enable();
        // The limit counts characters as people see them: an emoji is one.
        connect(field, &QLineEdit::textEdited, this, [this, field, enable](const QString& text) {
            routeName_ = GraphemeText::firstCharacters(text, finance_view::routeNameLimit);
            if (*routeName_ != text)
                field->setText(*routeName_);
            enable();
        });
        connect(save, &QPushButton::clicked, this, &FinanceView::saveRoute);
        rowLayout->addWidget(field, 1);
        rowLayout->addWidget(save);
        layout->addWidget(row);
    }
    for (const FinanceModel::Route& route : model_.routes()) {
        if (!route.archived)
            layout->addWidget(FinanceRows::routeCard(route));
    }
}

void FinanceView::saveRoute()
{
    if (routeBusy_ || !routeName_ || GraphemeText::spacesTrimmed(*routeName_).isEmpty())
        return;
    routeBusy_ = true;
    rebuild();
    [](QPointer<FinanceView> self, FinanceModel* model, QString name) -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            co_await model->createRoute(name);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        self->routeBusy_ = false;
        if (failure) {
            self->rebuild();
            self->showActionError(FinanceModel::failureText(failure));
            co_return;
        }
        self->routeName_.reset();
        self->rebuild();
    }(QPointer<FinanceView>(this), &model_, GraphemeText::spacesTrimmed(*routeName_));
}

void FinanceView::addCategories(QVBoxLayout* layout)
{
    auto* heading = new QWidget;
    heading->setObjectName(QStringLiteral("finance.categories"));
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    headingLayout->addWidget(finance_view::headline(L10n::Finance::categories()), 1);
    const auto addButton = [this, headingLayout](const QString& text, const QString& name, FinanceSheet::Kind kind) {
        auto* add = FinanceRows::plainButton(text, name, "plus");
        connect(add, &QPushButton::clicked, this, [this, kind] { setSheet(FinanceSheet::plain(kind)); });
        headingLayout->addWidget(add);
    };
    addButton(L10n::Finance::addCategory(), QStringLiteral("finance.categories.addCategory"), FinanceSheet::Kind::category);
    addButton(L10n::Finance::addObject(), QStringLiteral("finance.categories.addObject"), FinanceSheet::Kind::object);
    layout->addWidget(heading);
    const auto& overview = *model_.overview();
    const auto chips = [](const QStringList& texts, const QString& name, bool outlined) {
        auto* row = new QWidget;
        row->setObjectName(name);
        auto* flow = new FlowLayout(6, row);
        for (const QString& text : texts)
            flow->addWidget(FinanceRows::chip(text, outlined));
        return row;
    };
    QStringList objects;
    for (const auto& object : overview.objects) {
        if (!object.archived)
            objects.append(object.name);
    }
    if (!objects.isEmpty())
        layout->addWidget(chips(objects, QStringLiteral("finance.objects"), true));
    for (const auto kind : {FinanceCategory::KindPayload::expense, FinanceCategory::KindPayload::income}) {
        QStringList texts;
        for (const FinanceCategory& category : overview.categories) {
            if (category.archived || category.parentId || category.kind != kind)
                continue;
            QString text = category.icon ? *category.icon + QLatin1Char(' ') + category.name : category.name;
            int children = 0;
            for (const FinanceCategory& other : overview.categories)
                children += other.parentId == category.id ? 1 : 0;
            if (children > 0)
                text += QStringLiteral(" · ") + QString::number(children);
            texts.append(text);
        }
        if (texts.isEmpty())
            continue;
        const bool income = kind == FinanceCategory::KindPayload::income;
        layout->addWidget(finance_view::muted(income ? L10n::Finance::Kinds::income() : L10n::Finance::Kinds::expense()));
        layout->addWidget(chips(texts,
                                income ? QStringLiteral("finance.categories.income")
                                       : QStringLiteral("finance.categories.expense"),
                                false));
    }
}

QWidget* FinanceView::settingsCard()
{
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("finance.settings"));
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    stack->setContentsMargins(pad, pad, pad, pad);
    stack->setSpacing(int(Theme::Space::s));
    const auto& profile = model_.overview()->profile;

    auto* base = new QComboBox;
    base->setObjectName(QStringLiteral("finance.settings.baseAsset"));
    base->setAccessibleName(L10n::Finance::Settings::baseAsset());
    QStringList codes = finance_view::baseAssets;
    if (!codes.contains(profile.baseAsset))
        codes.prepend(profile.baseAsset);
    for (const QString& code : codes)
        base->addItem(code, code);
    base->setCurrentIndex(base->findData(profile.baseAsset));
    connect(base, &QComboBox::activated, this, [this, base](int index) {
        UpdateFinanceProfileBody body;
        body.baseAsset = base->itemData(index).toString();
        saveProfile([body](FinanceModel& model) -> QCoro::Task<> { co_await model.updateProfile(body); });
    });
    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(ThemedText::label(L10n::Finance::Settings::baseAsset(), TypeScale::Style::body, Theme::text()), 1);
    baseRow->addWidget(base);
    stack->addLayout(baseRow);
    stack->addWidget(finance_view::muted(L10n::Finance::Settings::baseAssetHint(), TypeScale::Style::caption));
    QWidget* divider = FinanceRows::divider();
    divider->setObjectName(QStringLiteral("finance.settings.divider"));
    stack->addWidget(divider);

    auto* day = new QComboBox;
    day->setObjectName(QStringLiteral("finance.settings.monthStart"));
    day->setAccessibleName(L10n::Finance::Settings::monthStart());
    for (int n = 1; n <= 28; ++n)
        day->addItem(QString::number(n), n);
    day->setCurrentIndex(day->findData(int(profile.monthStart)));
    connect(day, &QComboBox::activated, this, [this, day](int index) {
        UpdateFinanceProfileBody body;
        body.monthStart = day->itemData(index).toInt();
        saveProfile([body](FinanceModel& model) -> QCoro::Task<> { co_await model.updateProfile(body); });
    });
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(ThemedText::label(L10n::Finance::Settings::monthStart(), TypeScale::Style::body, Theme::text()), 1);
    dayRow->addWidget(day);
    stack->addLayout(dayRow);
    card->addWidget(content);
    return card;
}

void FinanceView::saveProfile(std::function<QCoro::Task<>(FinanceModel&)> change)
{
    [](QPointer<FinanceView> self, FinanceModel* model, std::function<QCoro::Task<>(FinanceModel&)> change) -> QCoro::Task<> {
        try {
            co_await change(*model);
        } catch (...) {
            const QString text = FinanceModel::failureText(std::current_exception());
            if (!self)
                co_return;
            // The picker the user changed shows the stored value again.
            self->scheduleRebuild();
            self->showActionError(text);
        }
    }(QPointer<FinanceView>(this), &model_, std::move(change));
}
