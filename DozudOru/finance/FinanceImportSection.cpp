/*
 * Lists past statement imports, uploads new files, exports the finance data and undoes imports.
 * imports_ and cursor_ hold the list; uploading_, exporting_ and cancelling_ mark work under way,
 * and the three actions share one message in failure_. An action sets its member, calls refresh()
 * to draw it, waits for the service, then clears the member and draws again. The answer to an
 * upload opens the preview sheet, whose callback switches to the review, and a closed sheet leads
 * to load(). After an await the coroutines test a QPointer, as the section can be gone by then.
 */
#include "DozudOru/finance/FinanceImportSection.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceDividerRow.h"
#include "DozudOru/finance/FinanceImportPreviewSheet.h"
#include "DozudOru/finance/FinanceImportReviewSheet.h"
#include "DozudOru/finance/FinanceImportText.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "api/finance/FinanceExportFileName.h"
#include "api/schema/Schemas/FinanceImportPage.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Sync.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceExportFormat;
using Components::Schemas::FinanceImport;
using Components::Schemas::FinanceImportStatus;

namespace finance_import_section {

const QList<FinanceExportFormat> formats = {FinanceExportFormat::csv, FinanceExportFormat::monefy,
                                            FinanceExportFormat::json};

QString formatText(FinanceExportFormat format)
{
    switch (format) {
    case FinanceExportFormat::csv: return L10n::Finance::Import::exportCsv();
    case FinanceExportFormat::monefy: return L10n::Finance::Import::exportMonefy();
    case FinanceExportFormat::json: return L10n::Finance::Import::exportJson();
    }
    return {};
}

// A draft reads like a running import: 40 processed of 120 rows passes 40 and 120 to the text. A
// finished one gives the number created instead, without the row total.
QString statusText(const FinanceImport& import)
{
    namespace I = L10n::Finance::Import;
    switch (import.status) {
    case FinanceImportStatus::draft:
    case FinanceImportStatus::running:
        return I::statusRunning({QString::number(import.processed), QString::number(import.rows)});
    case FinanceImportStatus::done: return I::statusDone(QString::number(import.created));
    case FinanceImportStatus::cancelled: return I::statusCancelled();
    case FinanceImportStatus::failed: return I::statusFailed();
    }
    return {};
}

// While a button's work runs, a turning spinner (and `text`, when given)
// stands in place of its symbol and words, centred as they were.
void showBusy(QPushButton* button, int diameter, const DynamicColor& tint, const QString& text, const QFont& font)
{
    // Saved before the text is cleared, so that a screen reader still has a name for the button.
    button->setAccessibleName(button->text());
    button->setIcon(QIcon());
    button->setText(QString());
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(4);
    row->addStretch(1);
    auto* spinner = new ProgressSpinner(diameter);
    spinner->setTint(tint);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text);
        ThemedText::apply(label, font, tint);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

// A file name on one line, cut in the middle to the room it is given; its
// tooltip holds the whole name.
class MiddleCutLabel : public QLabel {
public:
    // The Ignored width policy keeps a long name from widening the row: the layout gives the label
    // what room is left, and resizeEvent() cuts the name to fit.
    explicit MiddleCutLabel(QString full) : full_(std::move(full))
    {
        setToolTip(full_);
        setWordWrap(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setText(full_);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Cut from full_ and not from the text on show, so a label that grows gets its hidden
        // letters back. The width is at least 1, since a label can be laid out with no room at
        // all.
        setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(1, contentsRect().width())));
    }

private:
    const QString full_;
};

}  // namespace finance_import_section

FinanceImportSection::FinanceImportSection(AppData& data, QWidget* parent)
    : QWidget(parent), data_(data), layout_(new QVBoxLayout(this)), sheetHost_(new SheetHost(this))
{
    setObjectName(QStringLiteral("finance.import"));
    sheetHost_->setWriteBack([this] { sheet_.reset(); });
    // Each closed sheet brings the first page again: an import it started
    // or reviewed shows as it now stands.
    sheetHost_->setOnDismiss([self = QPointer<FinanceImportSection>(this)](const QString&) {
        if (self)
            self->load();
    });
    layout_->setContentsMargins(0, 0, 0, 0);
    // The first page comes when the section is online, and again each time
    // it comes back online.
    const auto onlineChanged = [this] {
        const bool now = online();
        // The signals do not say what changed, so the last state is compared: going from offline
        // to online loads, while staying online only redraws.
        if (now && !wasOnline_)
            load();
        wasOnline_ = now;
        refresh();
    };
    connect(&data_.finance(), &FinanceModel::changed, this, onlineChanged);
    connect(&data_, &AppData::changed, this, onlineChanged);
    wasOnline_ = online();
    if (wasOnline_)
        load();
    refresh();
}

// All three conditions must hold: with a network present, the section still counts as offline
// while the model is offline or unavailable.
bool FinanceImportSection::online() const
{
    return data_.finance().available() && data_.hasNetwork() && !data_.finance().offline();
}

// Reads the first ten imports and replaces the list with them, so pages added by loadMore() drop
// out: 25 rows become 10 at most. failure_ is left alone, since it belongs to the upload, export
// and undo actions.
QCoro::Task<> FinanceImportSection::load()
{
    QPointer<FinanceImportSection> self(this);
    const ZazorClient client = data_.client();
    try {
        auto page = co_await client.financeImports(std::nullopt, 10);
        if (!self)
            co_return;
        imports_ = page.items;
        cursor_ = page.nextCursor;
    } catch (...) {
        // The list stays as it was; the section says nothing.
    }
    if (self)
        refresh();
}

QCoro::Task<> FinanceImportSection::loadMore()
{
    if (!cursor_ || loadingMore_)
        co_return;
    loadingMore_ = true;
    QPointer<FinanceImportSection> self(this);
    const ZazorClient client = data_.client();
    try {
        auto page = co_await client.financeImports(cursor_, 10);
        if (!self)
            co_return;
        // Compares with a list that grows as it goes, so an id repeated within the page is added
        // once too: with a and b listed, a page of b, c, c adds a single c.
        for (const FinanceImport& import : page.items) {
            const bool listed = std::any_of(imports_.cbegin(), imports_.cend(),
                                            [&](const FinanceImport& known) { return known.id == import.id; });
            if (!listed)
                imports_.append(import);
        }
        // Moves on only once the page is in the list. A failed request leaves the cursor where it
        // was, so the same page can be asked for again.
        cursor_ = page.nextCursor;
    } catch (...) {
    }
    if (!self)
        co_return;
    loadingMore_ = false;
    refresh();
}

// Checks and reads the file before the first await. A file refused there never reaches the
// service, and uploading_ stays false.
QCoro::Task<> FinanceImportSection::upload(QString path)
{
    failure_.reset();
    // The size is known before anything is read, so a large file is never
    // loaded into memory.
    const QFileInfo info(path);
    // A missing path passes this test and is caught by the next one, which reports a bad file and
    // also turns away folders.
    if (info.exists() && info.size() > maxFileBytes) {
        failure_ = L10n::Finance::Import::tooLarge();
        refresh();
        co_return;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        failure_ = L10n::Finance::Import::badFile();
        refresh();
        co_return;
    }
    // One byte over the limit is enough to prove the file too large, even if it grew after its
    // size was checked: with a limit of 100, at most 101 bytes are read, and 101 means refusal.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes) {
        failure_ = L10n::Finance::Import::tooLarge();
        refresh();
        co_return;
    }
    uploading_ = true;
    refresh();
    QPointer<FinanceImportSection> self(this);
    const ZazorClient client = data_.client();
    std::optional<QString> failure;
    std::optional<Components::Schemas::FinanceImportPreview> preview;
    try {
        preview = co_await client.uploadFinanceImport(info.fileName(), bytes);
    } catch (...) {
        failure = FinanceImportText::message(std::current_exception());
    }
    if (!self)
        co_return;
    uploading_ = false;
    failure_ = failure;
    refresh();
    // preview is filled only by a successful answer, so a failed upload shows its message and
    // opens no sheet.
    if (preview)
        setSheet(FinanceImportSheet::forPreview(std::move(*preview)));
}

void FinanceImportSection::setSheet(std::optional<FinanceImportSheet> sheet)
{
    // Stored before present() is called, because the builder handed over there reads sheet_
    // through buildSheet().
    sheet_ = std::move(sheet);
    if (!sheet_) {
        sheetHost_->present(QString(), {});
        return;
    }
    sheetHost_->present(sheet_->id(), [this] { return buildSheet(); });
}

// Needs sheet_ to be set, and its preview as well when the kind is preview, since both are
// dereferenced without a test.
QWidget* FinanceImportSection::buildSheet()
{
    if (sheet_->kind == FinanceImportSheet::Kind::preview) {
        QPointer<FinanceImportSection> self(this);
        return new FinanceImportPreviewSheet(data_, *sheet_->preview, [self](const QString& importId) {
            // The review takes the preview's place.
            if (self)
                self->setSheet(FinanceImportSheet::forReview(importId));
        });
    }
    return new FinanceImportReviewSheet(data_, sheet_->importId);
}

// Runs one export at a time across the formats. exporting_ holds the running format, which both
// turns away a second call and tells controls() which button gets the spinner.
QCoro::Task<> FinanceImportSection::exportAs(FinanceExportFormat format)
{
    if (exporting_)
        co_return;
    failure_.reset();
    exporting_ = format;
    refresh();
    QPointer<FinanceImportSection> self(this);
    const ZazorClient client = data_.client();
    std::optional<QUrl> url;
    std::optional<QString> failure;
    try {
        const QByteArray bytes = co_await client.exportFinance(format);
        // Writing the file sits inside the try, so an exception there is shown in the same way as
        // a failed request.
        url = ShareFiles::temporaryFile(bytes, financeExportFileName(format, QDateTime::currentDateTimeUtc()));
    } catch (...) {
        failure = FinanceImportText::message(std::current_exception());
    }
    if (!self)
        co_return;
    exporting_.reset();
    failure_ = failure;
    refresh();
    // Emitted last, once exporting_ is cleared and the buttons are redrawn, and only when there is
    // a file to pass on.
    if (url)
        Q_EMIT exported(*url);
}

// With confirmed given, no question is asked: true cancels the import and false does nothing.
// Without it the box decides. cancel() has no test of its own for a cancellation under way, so
// cancelling_ is tested here.
void FinanceImportSection::askCancel(const FinanceImport& import, std::optional<bool> confirmed)
{
    if (cancelling_)
        return;
    bool yes = confirmed.value_or(false);
    if (!confirmed) {
        QMessageBox box(QMessageBox::Warning, L10n::Finance::Import::cancel(), L10n::Finance::Import::cancelConfirm(),
                        QMessageBox::NoButton, this);
        QPushButton* remove = box.addButton(L10n::Finance::Import::cancelYes(), QMessageBox::DestructiveRole);
        // Return keeps the import: the box would make the undo its default.
        box.setDefaultButton(box.addButton(L10n::Finance::Form::cancel(), QMessageBox::RejectRole));
        box.exec();
        // Anything but the destructive button counts as no, and that includes closing the box with
        // Escape.
        yes = box.clickedButton() == remove;
    }
    if (yes)
        cancel(import);
}

QCoro::Task<> FinanceImportSection::cancel(FinanceImport import)
{
    failure_.reset();
    cancelling_ = true;
    refresh();
    QPointer<FinanceImportSection> self(this);
    const ZazorClient client = data_.client();
    // Taken before the await, so the model is reloaded even when the section has closed in the
    // meantime; only the list update depends on self.
    FinanceModel* finance = &data_.finance();
    std::optional<QString> failure;
    try {
        const FinanceImport changed = co_await client.cancelFinanceImport(import.id);
        if (self) {
            // Puts the service's answer in place of the listed import. If its status is now
            // cancelled, row() no longer offers the undo.
            for (FinanceImport& listed : imports_) {
                if (listed.id == changed.id) {
                    listed = changed;
                    break;
                }
            }
            refresh();
        }
        // cancelling_ stays set until the model has reloaded, so the undo buttons remain disabled
        // although the row is already up to date. An exception from this step ends up in failure_
        // like one from the request.
        co_await finance->load();
    } catch (...) {
        failure = FinanceImportText::message(std::current_exception());
    }
    if (!self)
        co_return;
    cancelling_ = false;
    failure_ = failure;
    refresh();
}

void FinanceImportSection::refresh()
{
    // The old tree goes before the new one is added, which leaves layout_ with a single widget.
    // Handlers in the rows die with it, so they hold copies of what they pass on.
    delete content_;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* title = ThemedText::label(L10n::Finance::Import::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    column->addWidget(title);
    QLabel* hint = ThemedText::label(L10n::Finance::Import::hint(), TypeScale::Style::caption, Theme::textMuted());
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addSpacing(8);
    column->addWidget(controls());
    layout_->addWidget(content_);
}

QWidget* FinanceImportSection::controls()
{
    namespace I = L10n::Finance::Import;
    const bool on = online();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    if (!on) {
        auto* notice = new QWidget;
        auto* line = new QHBoxLayout(notice);
        line->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel;
        icon->setPixmap(SymbolTable::icon(u"wifi.slash", Theme::warning()).pixmap(14, 14));
        line->addWidget(icon, 0, Qt::AlignTop);
        QLabel* text = ThemedText::label(L10n::Sync::requiresConnection(), TypeScale::Style::footnote, Theme::warning());
        text->setWordWrap(true);
        line->addWidget(text, 1);
        notice->setObjectName(QStringLiteral("finance.import.offline"));
        column->addWidget(notice);
        // The dimming covers the whole box, notice included. Past imports stay on show while
        // offline, with their buttons disabled.
        auto* dim = new QGraphicsOpacityEffect(box);
        dim->setOpacity(0.85);
        box->setGraphicsEffect(dim);
    }
    auto* upload = new QPushButton(SymbolTable::icon(u"square.and.arrow.down", Theme::primaryForeground()), I::upload());
    upload->setObjectName(QStringLiteral("finance.import.upload"));
    ZazorButtonRoles::set(upload, ZazorButtonRole::primary);
    if (uploading_)
        finance_import_section::showBusy(upload, 16, Theme::primaryForeground(), I::uploading(), upload->font());
    // This is what holds off a second upload from the button: neither pick() nor upload() looks at
    // uploading_.
    upload->setEnabled(on && !uploading_);
    connect(upload, &QPushButton::clicked, this, &FinanceImportSection::pick);
    column->addWidget(upload);

    column->addWidget(ThemedText::label(I::export_(), TypeScale::Style::footnote, Theme::textMuted()));
    auto* exports = new QHBoxLayout;
    exports->setSpacing(8);
    for (FinanceExportFormat format : finance_import_section::formats) {
        // A plain button inside a capsule outline.
        auto* capsule = new RoundedFill(std::nullopt, 0);
        capsule->setOutline(Theme::border());
        auto* inside = new QHBoxLayout(capsule);
        inside->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(SymbolTable::icon(u"arrow.down.doc", Theme::text()),
                                       finance_import_section::formatText(format));
        button->setObjectName(QStringLiteral("finance.export.") + toRaw(format));
        button->setFlat(true);
        ZazorButtonRoles::set(button, ZazorButtonRole::plain);
        button->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        // One running export disables the buttons of all formats, but only the matching one gets
        // the spinner. When exporting_ is empty it equals no format, so none does.
        button->setEnabled(on && !exporting_);
        if (exporting_ == format)
            finance_import_section::showBusy(button, 10, Theme::textMuted(), QString(), button->font());
        connect(button, &QPushButton::clicked, this, [this, format] { exportAs(format); });
        inside->addWidget(button);
        exports->addWidget(capsule, 1);
    }
    column->addLayout(exports);
    if (failure_) {
        QLabel* failure = ThemedText::label(*failure_, TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("finance.import.failure"));
        failure->setWordWrap(true);
        column->addWidget(failure);
    }
    if (!imports_.isEmpty()) {
        column->addWidget(ThemedText::label(I::past(), TypeScale::Style::footnote, Theme::textMuted()));
        auto* list = new QVBoxLayout;
        list->setSpacing(0);
        for (qsizetype i = 0; i < imports_.size(); ++i)
            list->addWidget(row(imports_[i], i, i + 1 < imports_.size()));
        column->addLayout(list);
    }
    return box;
}

// Builds the entry for imports_[position]. import refers into that list, which load() replaces, so
// the handlers capture the id or a copy and not the reference.
QWidget* FinanceImportSection::row(const FinanceImport& import, qsizetype position, bool divider)
{
    namespace I = L10n::Finance::Import;
    auto* row = new FinanceDividerRow(divider);
    row->setObjectName(QStringLiteral("finance.import.row.") + import.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new finance_import_section::MiddleCutLabel(import.fileName);
    ThemedText::apply(name, TypeScale::Style::subheadline, Theme::text());
    texts->addWidget(name);
    QStringList parts{FinanceText::formatFinanceDay(import.createdAt), finance_import_section::statusText(import)};
    // A finished import with 3 records to review gets a third part here and the review button
    // below. With 0 it shows the day and status alone, and no review button.
    if (import.status == FinanceImportStatus::done && import.review >= 1)
        parts.append(I::reviewCount(QString::number(import.review)));
    QLabel* caption = ThemedText::label(parts.join(QStringLiteral(" · ")), TypeScale::Style::caption, Theme::textMuted());
    caption->setObjectName(QStringLiteral("finance.import.caption.") + QString::number(position));
    caption->setWordWrap(true);
    texts->addWidget(caption);
    line->addLayout(texts, 1);
    if (import.status == FinanceImportStatus::done && import.review >= 1) {
        QPushButton* review = FinanceRows::plainButton(I::toReview(), QStringLiteral("finance.import.toReview.") +
                                                                          QString::number(position), nullptr);
        review->setEnabled(online());
        const QString id = import.id;
        connect(review, &QPushButton::clicked, this, [this, id] { setSheet(FinanceImportSheet::forReview(id)); });
        line->addWidget(review);
    }
    // Offered for every status but cancelled, so a running or failed import can be undone too. A
    // cancellation under way disables the button in all rows, not only in its own.
    if (import.status != FinanceImportStatus::cancelled) {
        QPushButton* undo = FinanceRows::plainButton(I::cancel(), QStringLiteral("finance.import.cancel.") +
                                                                      QString::number(position), nullptr);
        ZazorButtonRoles::set(undo, ZazorButtonRole::plainDestructive);
        undo->setEnabled(online() && !cancelling_);
        connect(undo, &QPushButton::clicked, this, [this, import] { askCancel(import); });
        line->addWidget(undo);
    }
    // Of 10 rows with a cursor, position 9 gets the request for the next page. The callback can
    // come later than this call, so it tests that the section still exists.
    if (position + 1 == imports_.size() && cursor_)
        FinanceRows::onFirstInView(row, import.id, [self = QPointer<FinanceImportSection>(this)] {
            if (self)
                self->loadMore();
        });
    return row;
}

// The texts are fixed in the labels when these are built, so a new language needs a full rebuild.
void FinanceImportSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void FinanceImportSection::pick()
{
    // Comma-separated or plain text only: the picker offers no other kind.
    const QString path = QFileDialog::getOpenFileName(this, L10n::Finance::Import::upload(), QString(),
                                                      QStringLiteral("CSV (*.csv *.txt)"));
    // The dialog returns an empty path when the user cancels it; nothing starts then, and an
    // earlier failure message stays.
    if (!path.isEmpty())
        upload(path);
}
