/*
 * Wires the fields to a RenameSpaceForm and, where archiving is offered, opens the archive sheet
 * on top. The fields are filled once from the form and then only feed it: refresh updates the kind
 * section's visibility, the confirm button, the saving state and the alert, not the fields'
 * contents. The sheet closes in two ways of its own: on the form's saved signal, or after the
 * archive sheet has gone with archived_ set.
 */
#include "DozudOru/spaces/RenameSpaceSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/IconField.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/sheets/ArchiveContainerSheet.h"
#include "DozudOru/spaces/SpaceKindPicker.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Spaces.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The space and onSaved are moved into the form, so the code below asks the form for them.
// onArchived stays with the sheet, since saving has no use for it.
RenameSpaceSheet::RenameSpaceSheet(AppData& data, Space space, std::function<void(const Space&)> onSaved,
                                   std::function<void()> onArchived, QWidget* parent)
    : SpaceFormSheet(QStringLiteral("renameSpace"), parent),
      form_(new RenameSpaceForm(data.client(), std::move(space), std::move(onSaved), this)),
      data_(data),
      onArchived_(std::move(onArchived))
{
    setTitle(L10n::Spaces::Rename::title());
    setConfirmText(L10n::Common::done());

    QVBoxLayout* nameSection = addSection(L10n::Spaces::New::name(), QStringLiteral("renameSpace.nameSection"));
    name_ = new QLineEdit(form_->name());
    name_->setObjectName(QStringLiteral("renameSpace.name"));
    name_->setPlaceholderText(L10n::Spaces::New::name());
    name_->setAccessibleName(L10n::Spaces::New::name());
    NativeLayout::textFieldStyle(name_);
    connect(name_, &QLineEdit::textEdited, form_, &RenameSpaceForm::setName);
    nameSection->addWidget(name_);

    icon_ = new IconField;
    icon_->setObjectName(QStringLiteral("renameSpace.icon"));
    // Filled before the signal is connected, so the opening value cannot come back as an edit.
    icon_->setIcon(form_->icon());
    connect(icon_, &IconField::iconChanged, form_, &RenameSpaceForm::setIcon);
    addRow(icon_);

    QVBoxLayout* kindSection = addSection(L10n::Spaces::New::kind(), QStringLiteral("renameSpace.kindSection"),
                                          &kindSection_);
    kind_ = new SpaceKindPicker;
    kind_->setObjectName(QStringLiteral("renameSpace.kind"));
    kind_->setSelection(form_->kind());
    connect(kind_, &SpaceKindPicker::selectionChanged, form_, &RenameSpaceForm::setKind);
    kindSection->addWidget(kind_);

    // Without a callback from the opener there is no archive button, and archiveHost_ is not set
    // up; setShowsArchive is reached only through that button.
    if (onArchived_ && form_->offersArchive())
        buildArchive();

    connect(form_, &RenameSpaceForm::changed, this, &RenameSpaceSheet::refresh);
    connect(form_, &RenameSpaceForm::saved, this, &SpaceFormSheet::dismiss);
    // A confirm during a running save is ignored, so one save is under way at a time. The task is
    // dropped; changed and saved report how it went.
    connect(this, &SpaceFormSheet::confirmed, this, [this] {
        if (form_->canSave() && !form_->isSaving())
            form_->save();
    });
    refresh();
}

void RenameSpaceSheet::buildArchive()
{
    QVBoxLayout* section = addSection(QString(), QStringLiteral("renameSpace.archiveSection"));
    auto* archive = new QPushButton(L10n::Spaces::Archive::action());
    archive->setObjectName(QStringLiteral("renameSpace.archive"));
    archive->setFlat(true);
    QPalette palette = archive->palette();
    // Only the text takes the danger colour, read once here from the theme's current value.
    palette.setColor(QPalette::ButtonText, Theme::danger().current());
    archive->setPalette(palette);
    connect(archive, &QPushButton::clicked, this, [this] { setShowsArchive(true); });
    section->addWidget(archive);

    archiveHost_ = new SheetHost(this);
    archiveHost_->setObjectName(QStringLiteral("renameSpace.archiveSheet"));
    archiveHost_->setWriteBack([this] { showsArchive_ = false; });
    // Leaving the archive sheet without archiving keeps this sheet open with its edits.
    archiveHost_->setOnDismiss([this](const QString&) {
        if (archived_)
            dismiss();
    });
}

void RenameSpaceSheet::setShowsArchive(bool shown)
{
    showsArchive_ = shown;
    // The archive sheet over this one: archived, the opener hears of it at
    // once, and this sheet closes once the archive sheet has gone. Until
    // then the archive's work, still running in the sheet above, holds this
    // one too, and a close asked earlier would be refused.
    const QPointer<RenameSpaceSheet> self(this);
    // An empty name stands for no sheet.
    archiveHost_->present(shown ? QStringLiteral("archive") : QString(), NativeLayout::sheet([this, self] {
        return new ArchiveContainerSheet(data_, form_->space(), [self, onArchived = onArchived_] {
            // The opener's callback is copied into the lambda and called even when this sheet is
            // gone; only the flag needs the sheet alive.
            if (self)
                self->archived_ = true;
            if (onArchived)
                onArchived();
        });
    }));
}

// Runs once from the constructor and then on each change of the form, so it has to give the same
// result however often it is called.
void RenameSpaceSheet::refresh()
{
    kindSection_->setVisible(form_->showsKind());
    setConfirmEnabled(form_->canSave());
    setSaving(form_->isSaving());
    // One alert at a time: the error stays in the form until the callback clears it, and other
    // changes may pass here before that. clearError emits changed, but by then no error is left to
    // show.
    if (form_->error() && !alert())
        showAlert(*form_->error(), [form = QPointer<RenameSpaceForm>(form_)] {
            if (form)
                form->clearError();
        });
}
