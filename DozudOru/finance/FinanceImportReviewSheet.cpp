/*
 * Draws a paged list of operations flagged for review and sends the user's decisions to the
 * service. The constructor builds the fixed frame; the first showing starts load(), which replaces
 * items_ and cursor_, while loadMore() appends to them. A decision changes items_ once the service
 * has answered, and refresh() then rebuilds the rows from the members, so the row widgets hold no
 * state of their own. The coroutines keep a QPointer to the sheet and test it after an await,
 * because the sheet can be destroyed while a request is out.
 */
#include "DozudOru/finance/FinanceImportReviewSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceDividerRow.h"
#include "DozudOru/finance/FinanceImportText.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceOperationSheet.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "api/finance/FinanceOperationsQuery.h"
#include "api/schema/Schemas/FinanceOperationPage.h"
#include "api/schema/Schemas/UpdateFinanceOperationBody.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::UpdateFinanceOperationBody;

// Keeps data by reference, so it has to outlive the sheet. list_ gets its parent when it joins the
// column below; from then on it holds one widget, content_, which refresh() swaps.
FinanceImportReviewSheet::FinanceImportReviewSheet(AppData& data, std::optional<QString> importId, QWidget* parent)
    : QWidget(parent),
      data_(data),
      importId_(std::move(importId)),
      formHost_(new SheetHost(this)),
      list_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("finance.review"));
    setMinimumSize(480, 360);
    resize(560, 680);
    QLabel* title = ThemedText::label(L10n::Finance::Import::toReview(), TypeScale::Style::title3, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    auto* close = new QPushButton(L10n::Finance::Import::close());
    close->setObjectName(QStringLiteral("finance.review.close"));
    ZazorButtonRoles::set(close, ZazorButtonRole::secondary);
    connect(close, &QPushButton::clicked, this, [this] { SheetHost::dismissOrHide(this); });
    const int pad = int(Theme::Space::l);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(pad, pad, pad, 0);
    top->addWidget(close);
    top->addWidget(title, 1, Qt::AlignCenter);
    // Balances the close button on the other side, so the title is centred on the sheet and not on
    // the space beside the button: with a button 80 pixels wide, 80 pixels stay empty on the
    // right.
    top->addSpacing(close->sizeHint().width());

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::s));
    column->addLayout(list_);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);

    formHost_->setWriteBack([this] { open_.reset(); });
    // The form's changes show once the first page is read again.
    formHost_->setOnDismiss([self = QPointer<FinanceImportReviewSheet>(this)](const QString&) {
        // load() starts again from the first page, so 75 listed rows shrink to 30 at most and the
        // cursor moves back with them.
        if (self)
            self->load();
    });
    connect(&data_.finance(), &FinanceModel::changed, this, &FinanceImportReviewSheet::refresh);
    connect(&data_, &AppData::changed, this, &FinanceImportReviewSheet::refresh);
    refresh();
}

void FinanceImportReviewSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (started_)
        return;
    // Qt sends a show event whenever the sheet is shown again, so the flag limits this path to one
    // load. It is set before the call because load() already runs up to its first wait inside it.
    started_ = true;
    load();
}

QCoro::Task<> FinanceImportReviewSheet::load()
{
    QPointer<FinanceImportReviewSheet> self(this);
    FinanceOperationsQuery query;
    query.needsReview = true;
    query.importId = importId_;
    query.limit = pageSize;
    const ZazorClient client = data_.client();
    try {
        auto page = co_await client.financeOperations(query);
        if (!self)
            co_return;
        items_ = page.items;
        cursor_ = page.nextCursor;
        failure_.reset();
    } catch (...) {
        if (!self)
            co_return;
        failure_ = FinanceImportText::message(std::current_exception());
    }
    // Set after a failure too, or the spinner would keep turning over an empty list.
    loaded_ = true;
    refresh();
}

QCoro::Task<> FinanceImportReviewSheet::loadMore()
{
    if (!cursor_ || loadingMore_)
        co_return;
    // refresh() can rebuild the row that asks while a page is still on its way, so the flag lets
    // one request through at a time.
    loadingMore_ = true;
    QPointer<FinanceImportReviewSheet> self(this);
    FinanceOperationsQuery query;
    query.needsReview = true;
    query.importId = importId_;
    query.cursor = cursor_;
    query.limit = pageSize;
    const ZazorClient client = data_.client();
    try {
        auto page = co_await client.financeOperations(query);
        if (!self)
            co_return;
        QList<Operation> fresh;
        for (const Operation& operation : page.items) {
            // Skips records already listed, matched by id: if a page brings 30 and 2 of them are
            // known, 28 are added.
            const bool listed = std::any_of(items_.cbegin(), items_.cend(),
                                            [&](const Operation& known) { return known.id == operation.id; });
            if (!listed)
                fresh.append(operation);
        }
        items_.append(fresh);
        cursor_ = page.nextCursor;
    } catch (...) {
        // Silent: the cursor stays, so the last row asks again.
    }
    // Reached after success and failure alike: loadingMore_ has to fall in both cases, otherwise
    // no further page could be asked for.
    if (!self)
        co_return;
    loadingMore_ = false;
    refresh();
}

// Takes the operation by value: refresh() deletes the button whose handler passed it, and the id
// is still needed after the await.
QCoro::Task<> FinanceImportReviewSheet::markReviewed(Operation operation)
{
    QPointer<FinanceImportReviewSheet> self(this);
    UpdateFinanceOperationBody body;
    // The version the row was drawn from, not one read at the moment of the click.
    body.expectedVersion = operation.version;
    body.needsReview = false;
    const ZazorClient client = data_.client();
    try {
        (void)co_await client.updateFinanceOperation(operation.id, body);
        if (!self)
            co_return;
        // Found by id and not by position, since items_ may have been replaced or extended during
        // the wait. After a failure the row stays.
        items_.removeIf([&](const Operation& listed) { return listed.id == operation.id; });
    } catch (...) {
        if (!self)
            co_return;
        failure_ = FinanceModel::failureText(std::current_exception());
    }
    refresh();
}

QCoro::Task<> FinanceImportReviewSheet::resolveDuplicate(Operation operation, bool samePayment)
{
    QPointer<FinanceImportReviewSheet> self(this);
    const ZazorClient client = data_.client();
    try {
        const Operation answer = co_await client.resolveFinanceDuplicate(operation.id, samePayment);
        if (!self)
            co_return;
        // One payment takes the row off the list. Two payments keep it, with the service's answer
        // in place of the old copy; if that answer has no duplicateOf, row() offers the confirm
        // button instead of the two choices.
        if (samePayment) {
            items_.removeIf([&](const Operation& listed) { return listed.id == operation.id; });
        } else {
            for (Operation& listed : items_) {
                if (listed.id == operation.id) {
                    listed = answer;
                    break;
                }
            }
        }
    } catch (...) {
        if (!self)
            co_return;
        failure_ = FinanceModel::failureText(std::current_exception());
    }
    refresh();
}

void FinanceImportReviewSheet::open(const Operation& operation)
{
    open_ = operation;
    FinanceModel* model = &data_.finance();
    // The builder captures the model and a copy of the operation, not the sheet, so a later change
    // to items_ does not alter what the form opens with. The key tells records apart: id 42 gives
    // op-42.
    formHost_->present(QStringLiteral("op-") + operation.id, [model, operation] {
        auto* form = new FinanceOperationSheet(*model, operation, operation.kind);
        form->setMinimumSize(480, 360);
        return form;
    });
}

void FinanceImportReviewSheet::refresh()
{
    namespace I = L10n::Finance::Import;
    // Deleting the old widget takes its rows and their connections along and removes it from
    // list_. On the first call content_ is null and the delete does nothing.
    delete content_;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.review.failure"));
        column->addWidget(failure);
        column->addSpacing(int(Theme::Space::s));
    }
    // row() dereferences the overview, so without one nothing but a failure message is drawn. The
    // model's changed signal brings another refresh().
    if (data_.finance().overview()) {
        if (!items_.isEmpty()) {
            for (qsizetype i = 0; i < items_.size(); ++i)
                column->addWidget(row(items_[i], i));
        } else if (!loaded_) {
            QWidget* spinner = ProgressSpinner::centred(nullptr, 20);
            spinner->setObjectName(QStringLiteral("finance.review.loading"));
            column->addWidget(spinner);
        } else {
            QLabel* empty = ThemedText::label(I::reviewEmpty(), TypeScale::Style::subheadline, Theme::textMuted());
            empty->setObjectName(QStringLiteral("finance.review.empty"));
            empty->setContentsMargins(12, 12, 12, 12);
            column->addWidget(empty);
        }
    }
    list_->addWidget(content_);
}

// Builds the row for items_[position] and needs the overview to be present. The handlers hold
// copies of the operation, since the reference points into items_, which the coroutines change.
QWidget* FinanceImportReviewSheet::row(const Operation& operation, qsizetype position)
{
    const bool online = data_.hasNetwork();
    auto* row = new FinanceDividerRow(position + 1 < items_.size());
    row->setObjectName(QStringLiteral("finance.review.row.") + QString::number(position));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addWidget(FinanceRows::operationRow(operation, *data_.finance().overview(), false,
                                              [this, operation] { open(operation); }),
                    1);
    if (!operation.duplicateOf) {
        QPushButton* ok = FinanceRows::plainButton(L10n::Finance::Import::reviewOk(),
                                                   QStringLiteral("finance.review.ok.") + QString::number(position),
                                                   "checkmark");
        ok->setEnabled(online);
        connect(ok, &QPushButton::clicked, this, [this, operation] { markReviewed(operation); });
        line->addWidget(ok);
        line->addSpacing(12);
    }
    column->addLayout(line);
    if (operation.duplicateOf) {
        auto* duplicate = new QHBoxLayout;
        duplicate->setContentsMargins(12, 0, 12, 10);
        duplicate->setSpacing(8);
        duplicate->addWidget(
            ThemedText::label(L10n::Finance::Duplicate::title(), TypeScale::Style::caption, Theme::textMuted()), 1);
        QPushButton* same =
            FinanceRows::plainButton(L10n::Finance::Duplicate::same(), QStringLiteral("finance.review.same"), nullptr);
        QPushButton* different = FinanceRows::plainButton(L10n::Finance::Duplicate::different(),
                                                          QStringLiteral("finance.review.different"), nullptr);
        for (QPushButton* button : {same, different}) {
            button->setEnabled(online);
            duplicate->addWidget(button);
        }
        connect(same, &QPushButton::clicked, this, [this, operation] { resolveDuplicate(operation, true); });
        connect(different, &QPushButton::clicked, this, [this, operation] { resolveDuplicate(operation, false); });
        column->addLayout(duplicate);
    }
    // Only the last row asks for more, and only while there is a cursor. Of 30 rows that is
    // position 29; once the next page is in, refresh() moves the request to the new last row.
    if (position + 1 == items_.size() && cursor_)
        FinanceRows::onFirstInView(row, operation.id, [self = QPointer<FinanceImportReviewSheet>(this)] {
            if (self)
                self->loadMore();
        });
    return row;
}
