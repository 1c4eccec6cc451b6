/*
 * Holds the edited values beside the space as it was opened, and works out what to send by
 * comparing the two. The setters emit changed only on a real difference, which spares the sheet
 * needless refreshes. Saving takes a snapshot of the differences and hands it to a static
 * coroutine that can outlive the form.
 */
#include "DozudOru/spaces/RenameSpaceForm.h"

#include "DozudOru/spaces/SpaceFormSheet.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "ZazorKit/tasks/SpaceIcon.h"

#include <QtCore/QPointer>

// The name, icon and kind are read from space_, not from the moved parameter, which relies on
// space_ being declared before them. A kind outside the options gives an empty kind_.
RenameSpaceForm::RenameSpaceForm(ZazorClient client, Space space, std::function<void(const Space&)> onSaved,
                                 QObject* parent)
    : QObject(parent),
      client_(std::move(client)),
      space_(std::move(space)),
      onSaved_(std::move(onSaved)),
      name_(SpaceDisplay::displayName(space_)),
      icon_(SpaceIcon::normalized(space_.icon.value_or(QString())).value_or(QString())),
      kind_(fromRaw<SpaceKindOption>(space_.kind))
{
}

void RenameSpaceForm::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    Q_EMIT changed();
}

void RenameSpaceForm::setIcon(const QString& icon)
{
    if (icon_ == icon)
        return;
    icon_ = icon;
    Q_EMIT changed();
}

void RenameSpaceForm::setKind(SpaceKindOption kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    Q_EMIT changed();
}

bool RenameSpaceForm::showsKind() const
{
    return space_.owner.kind == u"circle" || kind_.has_value();
}

bool RenameSpaceForm::offersArchive() const
{
    return space_.kind != u"personal";
}

// A name of spaces alone counts as empty.
bool RenameSpaceForm::canSave() const
{
    return !name_.trimmed().isEmpty();
}

void RenameSpaceForm::clearError()
{
    if (error_) {
        error_.reset();
        Q_EMIT changed();
    }
}

std::optional<QString> RenameSpaceForm::nameToSend() const
{
    const QString name = name_.trimmed();
    // The comparison is with the displayed name the field opened with, so adding only spaces
    // around it sends nothing.
    return name == SpaceDisplay::displayName(space_) ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> RenameSpaceForm::iconToSend() const
{
    // Compared with the stored text, not its normalised form: a stored icon
    // of several characters is sent as the one shown.
    const QString icon = icon_.trimmed();
    // No stored icon and an empty field compare as equal and send nothing, while clearing a stored
    // icon sends an empty string.
    return icon == space_.icon.value_or(QString()) ? std::nullopt : std::optional<QString>(icon);
}

std::optional<QString> RenameSpaceForm::kindToSend() const
{
    // A kind outside the options stays untouched on the service until the user picks one.
    if (!kind_ || toRaw(*kind_) == space_.kind)
        return std::nullopt;
    return toRaw(*kind_);
}

QCoro::Task<> RenameSpaceForm::save()
{
    isSaving_ = true;
    Q_EMIT changed();
    // Everything run needs is passed by value, and the edits are fixed here, before the first
    // wait. Nothing after the co_await uses this, which may be gone by then.
    co_await run(QPointer<RenameSpaceForm>(this), client_, space_.id, nameToSend(), iconToSend(), kindToSend(),
                 onSaved_);
}

QCoro::Task<> RenameSpaceForm::run(QPointer<RenameSpaceForm> self, ZazorClient client, QString id,
                                   std::optional<QString> name, std::optional<QString> icon,
                                   std::optional<QString> kind, std::function<void(const Space&)> onSaved)
{
    try {
        const Space answered = co_await client.updateSpace(id, name, icon, kind, std::nullopt);
        // Also when the sheet was closed meanwhile: the space has changed.
        if (onSaved)
            onSaved(answered);
        // onSaved may have led to the form's deletion, so the pointer is tested after it.
        if (self) {
            self->isSaving_ = false;
            Q_EMIT self->changed();
        }
        // Tested again, since a slot on changed may delete the form.
        if (self)
            Q_EMIT self->saved();
    } catch (...) {
        // A throw from onSaved lands here too. The form's edits stay, so the user can save again.
        if (self) {
            self->error_ = SpaceFormSheet::failureText(std::current_exception());
            self->isSaving_ = false;
            Q_EMIT self->changed();
        }
    }
}
