/*
 * Holds the fields of the new-space form and creates the space, with a new circle before it when
 * one is asked for. Setters signal only real changes. create() passes copies of its values to
 * run(), which needs the form only to report back and reaches it through a QPointer, so closing
 * the form does not stop the work. Whatever was created is remembered in the form, and another
 * attempt after a failure goes on from there.
 */
#include "DozudOru/spaces/NewSpaceForm.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/spaces/SpaceFormSheet.h"
#include "api/client/APIError.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>

namespace new_space_form {

// When the service names no limit for a full plot.
constexpr qint64 defaultSpaceLimit = 16;

// Tells the setter whether to signal. A listener that writes the same value back therefore ends
// the round instead of starting another.
template <class T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace new_space_form

// The pixel world setting is read once, so a later change of it does not reach a form that is
// already open.
NewSpaceForm::NewSpaceForm(Inputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      pixelWorld_(UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool())
{
}

bool NewSpaceForm::showsDestination() const
{
    // Any one of the three inputs settles the destination, which leaves nothing to choose.
    return !inputs_.fixedCircleId && !inputs_.fixedOnlyMe && !inputs_.startsWithNewCircle;
}

void NewSpaceForm::setName(const QString& name)
{
    if (new_space_form::assign(name_, name))
        Q_EMIT changed();
}

void NewSpaceForm::setIcon(const QString& icon)
{
    if (new_space_form::assign(icon_, icon))
        Q_EMIT changed();
}

void NewSpaceForm::setKind(SpaceKindOption kind)
{
    if (new_space_form::assign(kind_, kind))
        Q_EMIT changed();
}

void NewSpaceForm::setDestination(Destination destination)
{
    if (new_space_form::assign(destination_, destination))
        Q_EMIT changed();
}

void NewSpaceForm::setNewCircleName(const QString& name)
{
    if (new_space_form::assign(newCircleName_, name))
        Q_EMIT changed();
}

void NewSpaceForm::setNewCircleKind(const QString& kind)
{
    if (new_space_form::assign(newCircleKind_, kind))
        Q_EMIT changed();
}

void NewSpaceForm::setPrivate(bool on)
{
    if (new_space_form::assign(isPrivate_, on))
        Q_EMIT changed();
}

void NewSpaceForm::clearError()
{
    if (error_) {
        error_.reset();
        Q_EMIT changed();
    }
}

void NewSpaceForm::appear()
{
    // Applied at each appearance, and the first match wins: a start with a new circle goes before
    // a fixed circle, and that before "only me".
    if (inputs_.startsWithNewCircle)
        destination_ = Destination::newCircle();
    else if (inputs_.fixedCircleId)
        destination_ = Destination::circle(*inputs_.fixedCircleId);
    else if (inputs_.fixedOnlyMe)
        destination_ = Destination::onlyMe();
    // Name and kind are preset only the first time, so what was typed since is still there when
    // the form appears again.
    if (!initialized_) {
        initialized_ = true;
        name_ = inputs_.suggestedName;
        if (pixelWorld_)
            kind_ = SpaceKindOption::home;
    }
    Q_EMIT changed();
}

bool NewSpaceForm::canCreate() const
{
    // A name made only of spaces counts as empty. The circle's name matters only when a new circle
    // is the destination.
    if (name_.trimmed().isEmpty())
        return false;
    return destination_.kind != Destination::Kind::newCircle || !newCircleName_.trimmed().isEmpty();
}

QString NewSpaceForm::failureText(const std::exception_ptr& failure)
{
    // The stored exception is rethrown to sort it by type, so the pointer must not be null. Only a
    // reached limit gets its own text here: a limit of 5 shows 5, and none shows 16. Every other
    // case leaves the try block and gets the general text.
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        if (error.code == u"space_limit_reached") {
            const qint64 limit = error.limit.value_or(new_space_form::defaultSpaceLimit);
            return L10n::Spaces::New::limit(limit);
        }
    } catch (...) {
    }
    return SpaceFormSheet::failureText(failure);
}

QCoro::Task<> NewSpaceForm::create()
{
    // Signalled before the first request, so the form can show that it is saving.
    isSaving_ = true;
    Q_EMIT changed();
    // The icon field is not offered with the pixel world, so none is sent.
    const QString icon = pixelWorld_ ? QString() : icon_.trimmed();
    // Nothing of the form is touched after this wait, since the form may be gone by then.
    co_await run(QPointer<NewSpaceForm>(this), inputs_, name_.trimmed(), icon, kind_, destination_,
                 newCircleName_.trimmed(), newCircleKind_, isPrivate_, createdCircle_, createdSpace_);
}

QCoro::Task<> NewSpaceForm::run(QPointer<NewSpaceForm> self, Inputs inputs, QString name, QString icon,
                                SpaceKindOption kind, Destination destination, QString circleName, QString circleKind,
                                bool isPrivate, std::optional<FamilyCircle> circle, std::optional<Space> space)
{
    try {
        std::optional<QString> circleId;
        if (destination.kind == Destination::Kind::circle) {
            circleId = destination.circleId;
        } else if (destination.kind == Destination::Kind::newCircle) {
            // Filled if an earlier attempt got this far. When the circle was created but the space
            // failed, the next create() passes that circle in, and no second one is made.
            if (!circle) {
                circle = co_await inputs.client.createCircle(circleKind, circleName);
                if (self)
                    self->createdCircle_ = circle;
            }
            circleId = circle->id;
        }
        // The same for the space: if only the onCreated callback failed, the next attempt calls
        // just that again.
        if (!space) {
            // Without a circle the id stays empty, and an empty icon is sent as no value instead
            // of an empty string.
            space = co_await inputs.client.createSpace(circleId, toRaw(kind), name,
                                                       icon.isEmpty() ? std::nullopt : std::optional<QString>(icon),
                                                       inputs.spot, isPrivate, inputs.island);
            if (self)
                self->createdSpace_ = space;
        }
        // Runs also when Cancel closed the sheet meanwhile: the space exists.
        if (inputs.onCreated)
            co_await inputs.onCreated(*space, circle);
        if (self) {
            self->isSaving_ = false;
            Q_EMIT self->changed();
        }
        // Checked again, because a listener of changed() may have deleted the form.
        if (self)
            Q_EMIT self->finished();
    } catch (...) {
        // Failures of the requests and of onCreated both end here. With the form gone there is
        // nobody to tell, and the failure is dropped.
        if (self)
            self->failed(std::current_exception());
    }
}

void NewSpaceForm::failed(const std::exception_ptr& failure)
{
    // The text and the end of saving are both set before the one signal, so listeners see them
    // together.
    error_ = failureText(failure);
    isSaving_ = false;
    Q_EMIT changed();
}
