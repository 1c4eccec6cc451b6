/*
 * Shows the files waiting in the model's state and turns button clicks into model calls; the
 * widget itself holds only the ids it last drew. A click on either button goes through the picker
 * to the model's import calls, and a remove button goes to the model by file id. None of these
 * handlers redraws the list, so changes appear when refresh runs next.
 */
#include "DozudOru/calendar/quickadd/QuickAddAttachments.h"

#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/share/ImageFileFilter.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace quick_add_attachments {

// Photos (at most `limit`) or one file of any kind, picked from disk.
QStringList chooseFiles(QWidget* parent, bool photos, int limit)
{
    // A cancelled dialog gives an empty path, which must become an empty list here: a list holding
    // one empty string would pass the emptiness check in pick.
    if (!photos) {
        const QString path = QFileDialog::getOpenFileName(parent, L10n::Item::Files::file());
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    const QStringList paths = QFileDialog::getOpenFileNames(
        parent, L10n::Item::Files::photo(), QString(), ImageFileFilter::text());
    // The dialog itself sets no upper limit, so the surplus is cut afterwards in the order given:
    // with 8 photos chosen and a limit of 5, the first 5 are kept.
    return paths.mid(0, limit);
}

}  // namespace quick_add_attachments

using namespace quick_add_attachments;

QuickAddAttachments::QuickAddAttachments(CalendarQuickAddModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("quickAdd.files"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    privateNotice_ = new QLabel(L10n::Item::Files::privateSpace());
    privateNotice_->setObjectName(QStringLiteral("quickAdd.files.private"));
    privateNotice_->setWordWrap(true);
    ThemedText::apply(privateNotice_, TypeScale::Style::footnote, Theme::textMuted());
    column->addWidget(privateNotice_);

    list_ = new QWidget;
    auto* listColumn = new QVBoxLayout(list_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(int(Theme::Space::s));
    header_ = new QLabel;
    header_->setObjectName(QStringLiteral("quickAdd.files.title"));
    ThemedText::apply(header_, TypeScale::Style::headline, Theme::text());
    listColumn->addWidget(header_);
    // The file rows have a layout of their own between the title and the buttons, so refresh can
    // empty it without touching either.
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    listColumn->addLayout(rows_);
    buttons_ = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto* photo = new QPushButton(SymbolTable::icon(u"photo", Theme::primary()), L10n::Item::Files::photo());
    photo->setObjectName(QStringLiteral("quickAdd.files.photo"));
    connect(photo, &QPushButton::clicked, this, [this] { pick(true); });
    auto* file = new QPushButton(SymbolTable::icon(u"doc", Theme::primary()), L10n::Item::Files::file());
    file->setObjectName(QStringLiteral("quickAdd.files.file"));
    connect(file, &QPushButton::clicked, this, [this] { pick(false); });
    buttonRow->addWidget(photo);
    buttonRow->addWidget(file);
    buttonRow->addStretch(1);
    listColumn->addWidget(buttons_);
    column->addWidget(list_);
    // Runs last because it uses every widget built above, and it gives the right visibility from
    // the start.
    refresh();
}

void QuickAddAttachments::pick(bool photos)
{
    // The room left for photos is read before the dialog opens. The limit affects photos only; a
    // single file ignores it.
    const QStringList paths = chooseFiles(this, photos, model_.photoRoom());
    if (paths.isEmpty())
        return;
    if (photos)
        model_.importPhotos(paths);
    else
        model_.importFile(paths.first());
}

void QuickAddAttachments::refresh()
{
    const QuickAddState& state = model_.state();
    const bool isPrivate = model_.isPrivateSpace();
    // A configuration that is absent counts as attachments being off.
    const bool enabled = state.filesConfig && state.filesConfig->attachmentsEnabled;
    privateNotice_->setVisible(isPrivate);
    list_->setVisible(!isPrivate && enabled);
    // A private space shows the notice whether or not attachments are on; with neither, the whole
    // widget disappears. The return below also guards the later reads of filesConfig, which need
    // it to be present.
    setVisible(isPrivate || enabled);
    if (!enabled)
        return;
    header_->setText(L10n::Item::Files::title({qint64(state.files.size()), state.filesConfig->maxPerItem}));
    // With 10 files and a maximum of 10 both buttons go off; removing one file turns them on again
    // at the next refresh. This and the title are set before the id comparison, since the maximum
    // can change while the files stay the same.
    buttons_->setEnabled(state.files.size() < state.filesConfig->maxPerItem);
    QList<QUuid> ids;
    for (const QuickAddState::PendingFile& file : state.files)
        ids.append(file.id);
    // Rows are rebuilt only when the ids or their order differ, so a refresh for some other change
    // leaves the existing buttons alone.
    if (ids == shownIds_)
        return;
    shownIds_ = ids;
    LayoutRows::clear(rows_);
    for (const QuickAddState::PendingFile& file : state.files) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(file.name);
        name->setObjectName(QStringLiteral("quickAdd.file"));
        ThemedText::apply(name, TypeScale::Style::body, Theme::text());
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("quickAdd.removeFile"));
        remove->setAutoRaise(true);
        remove->setIcon(SymbolTable::icon(u"minus.circle", Theme::textMuted()));
        remove->setAccessibleName(L10n::Common::delete_());
        remove->setToolTip(remove->accessibleName());
        // The id is copied for the click handler, because the reference to the file is valid only
        // during this loop.
        const QUuid id = file.id;
        connect(remove, &QToolButton::clicked, this, [this, id] { model_.removePendingFile(id); });
        row->addWidget(name, 1);
        row->addWidget(remove);
        rows_->addWidget(line);
    }
}
