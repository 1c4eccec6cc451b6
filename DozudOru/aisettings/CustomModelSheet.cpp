/*
 * Runs a sheet for adding a model from the hub, by searching for repositories or by naming one
 * directly. path_ is the trail of result pages, and an empty trail means the start page. search()
 * and loadFiles() set busy_, draw, wait for the hub, store a list or a message, and draw again;
 * picking a file hands its model to the store and closes the sheet. The results page is drawn by
 * render() from path_, busy_, message_ and the two lists, so code that changes these must call it
 * afterwards.
 */
#include "DozudOru/aisettings/CustomModelSheet.h"

#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/models/DeviceModels.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Common.h"

#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <limits>

using Style = TypeScale::Style;

namespace custom_model_sheet {

// Text made only of spaces counts as blank, so "   " does not start a search.
bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A folder that cannot be determined is not an error for the sheet: the exception becomes an empty
// result, and fileRow() then leaves out the disk check.
std::optional<QString> modelsFolder()
{
    try {
        return DeviceModels::folder();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QLineEdit* field(const QString& name, const QString& text, const QString& prompt, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(prompt);
    NativeLayout::textFieldStyle(edit);
    return edit;
}

// The scroll area takes ownership of the content. Making it resizable lets the content follow the
// width of the sheet instead of keeping its own.
QScrollArea* scrolled(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// A record's memory in bytes; a count too large to say in bytes is said as
// the largest one (the hub's file sizes make the count).
qint64 gibibytes(qint64 count)
{
    constexpr qint64 gibibyte = qint64(1) << 30;
    // Zero and negative counts both give 0, so the result is never negative.
    if (count <= 0)
        return 0;
    // The limit is found by division, because multiplying first could already overflow. A count of
    // 8 gives 8589934592 bytes; from a count of 8589934592 upwards the result is the largest
    // qint64.
    return count > std::numeric_limits<qint64>::max() / gibibyte ? std::numeric_limits<qint64>::max() : count * gibibyte;
}

}  // namespace custom_model_sheet

CustomModelSheet::CustomModelSheet(DeviceModelStore& store, Hub hub, QWidget* parent)
    : QWidget(parent), store_(&store), hub_(std::move(hub))
{
    setObjectName(QStringLiteral("customModel"));
    // Whatever the caller left out of the hub is filled in from the application, which lets a
    // caller supply its own transport, memory size or folder. The folder function is set from here
    // on and is called without a check; openUrl gets no default and is tested before each use.
    if (!hub_.network)
        hub_.network = DozudOruApp::networkTransport();
    if (!hub_.memoryBytes)
        hub_.memoryBytes = DeviceModels::physicalMemory();
    if (!hub_.folder)
        hub_.folder = custom_model_sheet::modelsFolder;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Ai::Device::Custom::title(), this);
    header->addCancelButton(QStringLiteral("customModel.cancel"), [this] { close(); });
    column->addWidget(header);
    // The order of adding fixes the indexes render() switches between: 0 is the start page, 1 the
    // results.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildRoot());
    pages_->addWidget(buildResults());
    column->addWidget(pages_, 1);
    // Comes last because it touches widgets made by both builders, such as the search button and
    // the retry button.
    render();
}

QWidget* CustomModelSheet::buildRoot()
{
    using namespace L10n::Ai::Device;
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("customModel.root"));
    auto* column = new QVBoxLayout(root);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(pad);

    QWidget* searching = AiSettingsWidgets::section(QStringLiteral("customModel.searchSection"), {}, Custom::unverified());
    query_ = custom_model_sheet::field(QStringLiteral("customModel.query"), QStringLiteral("Qwen3-1.7B"),
                                       Custom::searchHint(), searching);
    // Return reaches search() even while the button is disabled, so search() checks the conditions
    // itself.
    connect(query_, &QLineEdit::returnPressed, this, &CustomModelSheet::search);
    // Connected after the field has received its first text. updateButtons() uses buttons that do
    // not exist yet at this point, and the first call to it comes from render() at the end of the
    // constructor.
    connect(query_, &QLineEdit::textChanged, this, &CustomModelSheet::updateButtons);
    AiSettingsWidgets::rows(searching)->addWidget(query_);
    searchButton_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, Custom::search(), searching);
    searchButton_->setObjectName(QStringLiteral("customModel.search"));
    connect(searchButton_, &QPushButton::clicked, this, &CustomModelSheet::search);
    AiSettingsWidgets::rows(searching)->addWidget(searchButton_, 0, Qt::AlignLeft);
    QPushButton* browse = AiSettingsWidgets::button(QStringLiteral("customModel.browse"), Custom::browse(), [this] {
        // Works on a copy, so the address used for requests stays as it is. Only path and query
        // are replaced, which gives /models?pipeline_tag=text-generation&library=gguf on the hub's
        // host.
        QUrl list = hub_.address;
        list.setPath(QStringLiteral("/models"));
        list.setQuery(QStringLiteral("pipeline_tag=text-generation&library=gguf"));
        if (hub_.openUrl)
            hub_.openUrl(list);
    });
    browse->setIcon(SymbolTable::icon(QStringLiteral("arrow.up.right"), Theme::primary()));
    AiSettingsWidgets::rows(searching)->addWidget(browse, 0, Qt::AlignLeft);
    column->addWidget(searching);

    // The second way in: the text of this field goes to loadFiles() directly, without a search.
    // Rows of a search result use the same field to pass on their repository.
    QWidget* linking = AiSettingsWidgets::section(QStringLiteral("customModel.linkSection"), {}, Custom::hint());
    link_ = custom_model_sheet::field(QStringLiteral("customModel.link"), QString(), Custom::link(), linking);
    connect(link_, &QLineEdit::returnPressed, this, &CustomModelSheet::loadFiles);
    connect(link_, &QLineEdit::textChanged, this, &CustomModelSheet::updateButtons);
    AiSettingsWidgets::rows(linking)->addWidget(link_);
    findButton_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, Custom::find(), linking);
    findButton_->setObjectName(QStringLiteral("customModel.find"));
    connect(findButton_, &QPushButton::clicked, this, &CustomModelSheet::loadFiles);
    AiSettingsWidgets::rows(linking)->addWidget(findButton_, 0, Qt::AlignLeft);
    column->addWidget(linking);

    column->addWidget(AiSettingsWidgets::text(QStringLiteral("customModel.textOnly"), Custom::textOnly(), Style::footnote,
                                              Theme::textMuted()));
    column->addStretch(1);
    return custom_model_sheet::scrolled(root);
}

QWidget* CustomModelSheet::buildResults()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, 0, pad, pad);
    column->setSpacing(int(Theme::Space::s));
    auto* bar = new QHBoxLayout;
    resultsTitle_ = AiSettingsWidgets::text(QStringLiteral("customModel.results.title"), QString(), Style::headline,
                                            Theme::text());
    bar->addWidget(resultsTitle_, 1);
    retry_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::retry(), content);
    retry_->setObjectName(QStringLiteral("customModel.retry"));
    // Repeats the request of the page on top: the files when that page is shown, else the search.
    // Both read their field again, so the text standing there now is used.
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (!path_.isEmpty() && path_.last() == Page::files)
            loadFiles();
        else
            search();
    });
    bar->addWidget(retry_);
    column->addLayout(bar);
    // Only this widget's rows are replaced on each drawing; the title and the retry button above
    // it stay.
    resultsBody_ = new QWidget(content);
    resultsBody_->setObjectName(QStringLiteral("customModel.results"));
    // render() casts this layout to QVBoxLayout without a check, so the type must be changed in
    // both places.
    auto* rows = new QVBoxLayout(resultsBody_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::m));
    column->addWidget(resultsBody_);
    column->addStretch(1);
    return new AiSettingsPage(QStringLiteral("customModel.page"), QString(), custom_model_sheet::scrolled(content),
                              [this] { back(); });
}

void CustomModelSheet::search()
{
    // One request runs at a time. busy_ is shared with loadFiles(), so neither can start while the
    // other waits.
    if (busy_ || custom_model_sheet::blank(query_->text()))
        return;
    // Moves the focus to the sheet itself before render() hides the page or disables the button
    // that had it.
    setFocus();
    // A search starts a new trail, whatever was open before, so going back from its results leads
    // to the start page.
    path_ = {Page::repositories};
    message_.reset();
    repositories_.clear();
    // Set before drawing, so that this render() shows the spinner and disables the buttons.
    busy_ = true;
    render();
    const QPointer<CustomModelSheet> self(this);
    // The coroutine goes on after this function has returned and its lambda object is gone. It
    // therefore captures nothing and gets all it needs as parameters, which are kept in the
    // coroutine's own frame. The transport is passed as a bare pointer and must outlive the
    // request.
    [](QPointer<CustomModelSheet> self, QString query, HttpTransport* network, QUrl hub) -> QCoro::Task<> {
        std::optional<QList<HuggingFaceModels::Repository>> found;
        try {
            found = co_await HuggingFaceModels::search(query, *network, hub);
        } catch (const std::exception&) {
        }
        // The sheet may have been deleted during the wait. From here on its members are touched
        // only through the guarded pointer.
        if (!self)
            co_return;
        // A failed request leaves `found` without a value, which is different from an empty list:
        // the first gives the failure text, the second says that nothing was found.
        if (found) {
            self->repositories_ = *found;
            if (found->isEmpty())
                self->message_ = L10n::Ai::Device::Custom::noResults();
        } else {
            self->message_ = L10n::Ai::Device::Custom::failed();
        }
        // Must be cleared before drawing, as renderRows() shows nothing but the spinner while it
        // is set.
        self->busy_ = false;
        self->render();
    }(self, query_->text(), hub_.network, hub_.address);
}

// Lists the files of the repository named in the link field, following the same steps as search().
// The differences are that it adds to the trail and that it tells several failures apart.
void CustomModelSheet::loadFiles()
{
    if (busy_)
        return;
    setFocus();
    // Added only if the files page is not already on top. From a search the trail becomes
    // repositories, files; pressing retry there leaves it at two, so one step back is still
    // enough.
    if (path_.isEmpty() || path_.last() != Page::files)
        path_.append(Page::files);
    message_.reset();
    files_.clear();
    busy_ = true;
    render();
    const QPointer<CustomModelSheet> self(this);
    // Takes its state as parameters for the same reason as in search().
    [](QPointer<CustomModelSheet> self, QString link, HttpTransport* network, QUrl hub) -> QCoro::Task<> {
        using namespace L10n::Ai::Device;
        std::optional<QString> text;
        std::optional<QList<HuggingFaceModels::File>> found;
        // Text that names no repository ends in the bad link message without a request to the hub.
        if (const std::optional<QString> repo = HuggingFaceModels::repo(link)) {
            try {
                found = co_await HuggingFaceModels::fetch(*repo, *network, hub);
            } catch (const HuggingFaceModels::Failure& failure) {
                // A Failure says something about the repository itself: an auxiliary model has its
                // own text, the other kinds count as unsupported. Other exceptions get the general
                // failure text.
                text = failure.kind == HuggingFaceModels::Failure::Kind::auxiliaryModel ? Custom::auxiliary()
                                                                                        : Custom::unsupported();
            } catch (const std::exception&) {
                text = Custom::failed();
            }
        } else {
            text = Custom::badLink();
        }
        // The same check as in search(), needed because the wait lies above it.
        if (!self)
            co_return;
        if (found) {
            self->files_ = *found;
            if (found->isEmpty())
                text = Custom::none();
        }
        // `text` is still empty when files were found. That clears the message, and renderRows()
        // goes on to the list.
        self->message_ = text;
        self->busy_ = false;
        self->render();
    }(self, link_->text(), hub_.network, hub_.address);
}

// Closes the sheet whether or not there is a store to take the model, so a pick always ends it.
void CustomModelSheet::add(const AiConfig::DeviceModel& model)
{
    if (store_)
        store_->addCustom(model);
    close();
}

// Takes away the top page only and asks the hub for nothing. Files opened from a search lead back
// to the repositories, files opened from the link field to the start page. A running request is
// not cancelled; busy_ stays set until it answers.
void CustomModelSheet::back()
{
    if (!path_.isEmpty())
        path_.removeLast();
    render();
}

// Cancel and add() both end here. Within this class the name hides QWidget::close().
void CustomModelSheet::close()
{
    SheetHost::dismissOrHide(this);
}

void CustomModelSheet::render()
{
    pages_->setCurrentIndex(path_.isEmpty() ? 0 : 1);
    if (!path_.isEmpty()) {
        resultsTitle_->setText(path_.last() == Page::files ? L10n::Ai::Device::Custom::files()
                                                           : L10n::Ai::Device::Custom::results());
        // The rows are thrown away and made again on each call, so render() can be called
        // repeatedly without adding them twice.
        auto* rows = static_cast<QVBoxLayout*>(resultsBody_->layout());
        LayoutRows::clear(rows);
        renderRows(rows);
    }
    // Also runs for the start page, whose buttons depend on busy_ as well.
    updateButtons();
}

// Shows one thing only: the spinner, else the message, else the list. It needs a trail that is not
// empty, because it reads the last page; render() calls it only in that case.
void CustomModelSheet::renderRows(QVBoxLayout* rows)
{
    if (busy_) {
        auto* spinner = new ProgressSpinner(24, resultsBody_);
        spinner->setObjectName(QStringLiteral("customModel.busy"));
        spinner->setAccessibleName(L10n::Ai::Device::Custom::search());
        rows->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (message_) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("customModel.message"), *message_, Style::body,
                                                Theme::textMuted()));
        return;
    }
    if (path_.last() == Page::repositories) {
        for (const HuggingFaceModels::Repository& repository : repositories_)
            rows->addWidget(repositoryRow(repository));
        return;
    }
    // Which files fit the memory is read from the whole list, as the
    // memory rule ranks the models together.
    QList<AiConfig::DeviceModel> models;
    for (const HuggingFaceModels::File& file : files_)
        models.append(file.model());
    QSet<QString> fitting;
    // Without a known memory size each model counts as fitting. The result is kept as a set of
    // ids, so that a row can look up its own model.
    for (const AiConfig::DeviceModel& model :
         hub_.memoryBytes ? DeviceModels::available(models, *hub_.memoryBytes) : models)
        fitting.insert(model.id);
    // Asked once for the whole list, so all rows are measured against the same folder.
    const std::optional<QString> folder = hub_.folder();
    for (const HuggingFaceModels::File& file : files_)
        rows->addWidget(fileRow(file, fitting, folder));
}

QWidget* CustomModelSheet::repositoryRow(const HuggingFaceModels::Repository& repository)
{
    auto* row = new QWidget(resultsBody_);
    row->setObjectName(QStringLiteral("customModel.repo.") + repository.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QPushButton* open = AiSettingsWidgets::rowButton(QStringLiteral("customModel.open.") + repository.id, repository.id,
                                                     QString(), true, [this, id = repository.id] {
                                                         // loadFiles() reads the repository from the link
                                                         // field, so the id has to be written there first.
                                                         // The handler holds its own copy of the id, since
                                                         // search() empties the list the reference came from.
                                                         link_->setText(id);
                                                         loadFiles();
                                                     });
    line->addWidget(open, 1);
    // The button for the web page is added only when the repository has an address, and it keeps a
    // copy of that address.
    if (const std::optional<QUrl> page = repository.url()) {
        auto* web = new QPushButton(row);
        web->setObjectName(QStringLiteral("customModel.web.") + repository.id);
        web->setFlat(true);
        web->setIcon(SymbolTable::icon(QStringLiteral("arrow.up.right"), Theme::primary()));
        web->setAccessibleName(L10n::Ai::Device::Custom::browse());
        web->setToolTip(L10n::Ai::Device::Custom::browse());
        connect(web, &QPushButton::clicked, this, [this, url = *page] {
            if (hub_.openUrl)
                hub_.openUrl(url);
        });
        line->addWidget(web);
    }
    return row;
}

QWidget* CustomModelSheet::fileRow(const HuggingFaceModels::File& file, const QSet<QString>& fitting,
                                   const std::optional<QString>& folder)
{
    using namespace L10n::Ai::Device;
    const AiConfig::DeviceModel model = file.model();
    auto* row = new QWidget(resultsBody_);
    row->setObjectName(QStringLiteral("customModel.file.") + file.path);
    auto* column = new QVBoxLayout(row);
    const int gap = int(Theme::Space::s);
    column->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    column->setSpacing(gap);
    column->addWidget(AiSettingsWidgets::text(QStringLiteral("customModel.file.name"), file.path, Style::body, Theme::text()));
    column->addWidget(AiSettingsWidgets::text(QStringLiteral("customModel.file.size"),
                                              AiSettingsRules::fileSize(file.sizeBytes), Style::subheadline,
                                              Theme::textMuted()));
    const bool fitsMemory = fitting.contains(model.id);
    // This line appears only when the memory size is known, since otherwise renderRows() puts each
    // model into the fitting set. The fallback of 0 is therefore not shown.
    if (!fitsMemory)
        column->addWidget(AiSettingsWidgets::text(
            QStringLiteral("customModel.file.ram"),
            Custom::ramDetails({AiSettingsRules::fileSize(custom_model_sheet::gibibytes(model.minRamGb)),
                                AiSettingsRules::fileSize(qint64(hub_.memoryBytes.value_or(0)))}),
            Style::caption, Theme::danger()));
    // Without a folder there is nothing to measure, so the disk counts as sufficient and the file
    // can still be picked.
    bool diskShort = false;
    if (folder) {
        const DeviceModels::Space space = DeviceModels::space(model, *folder, 0);
        diskShort = !space.fits();
        if (diskShort)
            column->addWidget(AiSettingsWidgets::text(
                QStringLiteral("customModel.file.disk"),
                spaceDetails({AiSettingsRules::fileSize(model.sizeBytes), AiSettingsRules::fileSize(space.remainingBytes),
                              AiSettingsRules::fileSize(space.availableBytes.value_or(0))}),
                Style::caption, Theme::danger()));
    }
    auto* pick = new ZazorButton(ZazorButtonStyle::Kind::secondary, Custom::pick(), row);
    pick->setObjectName(QStringLiteral("customModel.pick"));
    // Either shortage alone disables the button, and the lines above it say which one it is. If
    // both apply, both lines are shown.
    pick->setEnabled(fitsMemory && !diskShort);
    // Captures the model by value, because the row and the file list may be replaced while the
    // handler still exists.
    connect(pick, &QPushButton::clicked, this, [this, model] { add(model); });
    column->addWidget(pick, 0, Qt::AlignLeft);
    return row;
}

// Called on each change of either text and at the end of each render(). While a request runs all
// three buttons are off; otherwise each of the first two depends only on its own field, so a blank
// search text does not block the link.
void CustomModelSheet::updateButtons()
{
    searchButton_->setEnabled(!busy_ && !custom_model_sheet::blank(query_->text()));
    findButton_->setEnabled(!busy_ && !custom_model_sheet::blank(link_->text()));
    retry_->setEnabled(!busy_);
}
