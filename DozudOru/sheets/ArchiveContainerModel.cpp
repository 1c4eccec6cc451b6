#include "DozudOru/sheets/ArchiveContainerModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "api/client/APIError.h"
#include "api/records/Item.h"
#include "api/records/Page.h"
#include "l10n/generated/Spaces.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

namespace archive_container_model {

Q_LOGGING_CATEGORY(log, "app.zazor.client.archive")

void warn(const char* what)
{
    qCWarning(log) << "stored spaces not updated after archiving:" << what;
}

} // namespace archive_container_model

ArchiveContainerModel::ArchiveContainerModel(AppData& data, Target target, std::function<void()> onArchived,
                                             QObject* parent)
    : QObject(parent), data_(data), target_(std::move(target)), onArchived_(std::move(onArchived))
{
}

void ArchiveContainerModel::setDestination(const QString& spaceId)
{
    if (destination_ == spaceId)
        return;
    destination_ = spaceId;
    Q_EMIT changed();
}

bool ArchiveContainerModel::canArchive() const
{
    return loaded_ && !loading_ && !busy_ && !finished_ && (!hasOpen_ || !destination_.isEmpty());
}

bool ArchiveContainerModel::archives(const Space& space) const
{
    if (const auto* island = std::get_if<Space>(&target_))
        return space.id == island->id;
    const auto& circle = std::get<FamilyCircle>(target_);
    return space.owner.kind == QLatin1String("circle") && space.owner.id == circle.id;
}

QCoro::Task<> ArchiveContainerModel::load()
{
    return loadKeeping(false);
}

QCoro::Task<> ArchiveContainerModel::loadKeeping(bool keepFailure)
{
    QPointer<ArchiveContainerModel> self(this);
    const ZazorClient client = data_.client();
    loading_ = true;
    if (!keepFailure)
        failure_.reset();
    Q_EMIT changed();
    try {
        const QList<Space> spaces = co_await client.spaces(std::nullopt);
        if (!self)
            co_return;
        QList<Space> archived;
        QList<Space> destinations;
        for (const Space& space : spaces) {
            if (archives(space))
                archived.append(space);
            else if (space.encMode != QLatin1String("private"))
                destinations.append(space);
        }
        // A destination chosen before a retry stays chosen, also when the new
        // list no longer offers it (the picker then reads "Choose an island").
        destinations_ = destinations;
        Q_EMIT changed();
        // Open tasks found once stay found: a later probe only adds to it.
        for (const Space& island : archived) {
            const Page<Item> page =
                co_await client.items(island.id, std::nullopt, ItemStatus::open, false, std::nullopt, std::nullopt, std::nullopt, 1);
            if (!self)
                co_return;
            if (!page.items.isEmpty())
                hasOpen_ = true;
        }
        loaded_ = true;
        loading_ = false;
    } catch (...) {
        if (!self)
            co_return;
        failure_ = L10n::Spaces::noConnection();
        loading_ = false;
    }
    Q_EMIT changed();
}

QCoro::Task<> ArchiveContainerModel::archive()
{
    if (!canArchive())
        co_return;
    QPointer<ArchiveContainerModel> self(this);
    busy_ = true;
    Q_EMIT changed();
    const std::optional<QString> moveTo = hasOpen_ ? std::optional<QString>(destination_) : std::nullopt;
    const ZazorClient client = data_.client();
    bool failed = true;
    try {
        if (const auto* island = std::get_if<Space>(&target_))
            co_await client.archiveSpace(island->id, moveTo);
        else
            co_await client.archiveCircle(std::get<FamilyCircle>(target_).id, moveTo);
        failed = false;
    } catch (const ZazorClient::APIError& error) {
        if (!self)
            co_return;
        failure_ = error.message + QLatin1Char('\n') + L10n::Spaces::Archive::transferFailure();
    } catch (...) {
        if (!self)
            co_return;
        failure_ = L10n::Spaces::noConnection();
    }
    if (!self)
        co_return;
    // A refused or failed request, or a local list that cannot be written,
    // leaves the sheet open on what it loaded, with the button offered again.
    if (!failed && storeWithoutArchived()) {
        failure_ = L10n::Spaces::noConnection();
        failed = true;
    }
    if (failed) {
        busy_ = false;
        Q_EMIT changed();
        co_return;
    }
    data_.router().setWorldSpaceId(std::nullopt);
    data_.router().raiseWorldResetRevision();
    data_.raise(AppData::Revision::circles);
    // The raised revision can take the sheet down with its presenter while
    // the sync runs (an island's page turns into "no longer here" once its
    // lookup misses the island). The archive is done all the same, so the
    // presenter hears of it through a copy of its action.
    const std::function<void()> onArchived = onArchived_;
    co_await data_.sync();
    if (onArchived)
        onArchived();
    if (!self)
        co_return;
    finished_ = true;
    busy_ = false;
    Q_EMIT changed();
}

bool ArchiveContainerModel::storeWithoutArchived()
{
    try {
        // Read after the service archived: a failed read never leaves an
        // empty list to be written in place of the stored one.
        QList<Space> stored = data_.store().spaces();
        stored.removeIf([this](const Space& space) { return archives(space); });
        data_.store().saveSpaces(stored);
        return false;
    } catch (const std::exception& error) {
        archive_container_model::warn(error.what());
        return true;
    }
}
