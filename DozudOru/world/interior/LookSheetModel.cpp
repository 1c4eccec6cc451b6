/*
 * Carries out one change of the look at a time against the service. choose, upload and remove each
 * wrap their client call in an Operation and hand it to run, which marks the model busy, awaits
 * the answer and then stores either the new look or a failure text. Listeners hear changed at the
 * start and at the end, and the opener's callback gets the look on success. A request may outlive
 * the model, so run holds its own copies of what it needs after the wait.
 */
#include "DozudOru/world/interior/LookSheetModel.h"

#include "api/client/APIError.h"
#include "api/records/WireWords.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Look.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

LookSheetModel::LookSheetModel(ClientSource client, LookOwner owner, std::optional<Look> look,
                               std::optional<QString> spaceKind, bool isPrivateSpace,
                               std::function<void(const std::optional<Look>&)> onChange, QObject* parent)
    : QObject(parent),
      client_(std::move(client)),
      owner_(std::move(owner)),
      look_(std::move(look)),
      spaceKind_(std::move(spaceKind)),
      isPrivateSpace_(isPrivateSpace),
      onChange_(std::move(onChange))
{
}

// Tells a run still waiting for its answer that this object is gone; the flag itself lives on in
// that run's shared pointer.
LookSheetModel::~LookSheetModel()
{
    *alive_ = false;
}

LookPreset LookSheetModel::selected() const
{
    return LookPresets::resolve(look_, spaceKind_);
}

// False both when there is no look at all and when the look has no image for this slot.
bool LookSheetModel::hasPicture(LookSlot slot) const
{
    return look_ && look_->image(slot).has_value();
}

// Rethrows the stored exception so that its type can be matched. The pointer must not be null. An
// API error with another code, and an exception of another type, both end at the general message.
QString LookSheetModel::failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        if (error.code == QLatin1String("files_wrong_kind") || error.code == QLatin1String("files_mime_mismatch"))
            return L10n::Look::onlyImage();
        if (error.code == QLatin1String("files_user_too_big"))
            return L10n::Item::Files::userTooBig();
        if (error.code == QLatin1String("files_too_large"))
            return L10n::Look::tooBig();
    } catch (...) {
    }
    return L10n::Look::failed();
}

// Decodes from the content, as no format is named, and encodes again even if the input was JPEG
// already. Empty, undecodable and unencodable input all give an empty array, which upload treats
// as a failure.
QByteArray LookSheetModel::jpeg(const QByteArray& picked)
{
    QImage image;
    if (picked.isEmpty() || !image.loadFromData(picked))
        return {};
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 85))
        return {};
    return encoded;
}

// key and operation are taken by value so that they live in the coroutine's frame: the operation
// is itself a coroutine lambda whose captures must last until it finishes.
QCoro::Task<> LookSheetModel::run(QString key, Operation operation)
{
    const std::shared_ptr<bool> alive = alive_;
    // Set before the first suspension, so a second change started meanwhile finds busy_ set and
    // returns.
    busy_ = key;
    failure_.reset();
    Q_EMIT changed();
    const ZazorClient client = client_();
    const std::function<void(const std::optional<Look>&)> onChange = onChange_;
    std::optional<Look> answer;
    std::exception_ptr failure;
    try {
        answer = co_await operation(client);
    } catch (...) {
        failure = std::current_exception();
    }
    // Members may be touched only after this check. If the model is gone, the copied onChange is
    // used and a failure is dropped, as there is no one left to show it to.
    if (!*alive) {
        // The sheet has closed; its opener still hears of the new look.
        if (!failure && onChange)
            onChange(answer);
        co_return;
    }
    busy_.reset();
    if (failure) {
        failure_ = failureText(failure);
        Q_EMIT changed();
        co_return;
    }
    // The service's answer replaces the look as a whole, even when it is none. busy_ is already
    // clear by now, so listeners to changed see the finished state.
    look_ = answer;
    if (onChange_)
        onChange_(look_);
    Q_EMIT changed();
}

// While another change runs the call is dropped without a signal, not queued.
QCoro::Task<> LookSheetModel::choose(LookPreset preset)
{
    if (busy_)
        co_return;
    const LookOwner owner = owner_;
    const QString word = toRaw(preset);
    const Operation operation = [owner, word](ZazorClient client) -> QCoro::Task<std::optional<Look>> {
        co_return co_await client.setLookPreset(owner, word);
    };
    const QString key = QStringLiteral("preset");
    co_await run(key, operation);
}

QCoro::Task<> LookSheetModel::upload(QByteArray picked, LookSlot slot)
{
    if (busy_)
        co_return;
    const QByteArray encoded = jpeg(picked);
    // Nothing is sent for bytes that are no picture, and busy_ is never set; changed is emitted
    // here so that the message appears.
    if (encoded.isEmpty()) {
        failure_ = L10n::Look::onlyImage();
        Q_EMIT changed();
        co_return;
    }
    const LookOwner owner = owner_;
    const Operation operation = [owner, slot, encoded](ZazorClient client) -> QCoro::Task<std::optional<Look>> {
        co_return co_await client.setLookImage(owner, slot, encoded);
    };
    const QString key = toRaw(slot);
    co_await run(key, operation);
}

QCoro::Task<> LookSheetModel::remove(LookSlot slot)
{
    if (busy_)
        co_return;
    const LookOwner owner = owner_;
    const Operation operation = [owner, slot](ZazorClient client) -> QCoro::Task<std::optional<Look>> {
        co_return co_await client.clearLookImage(owner, slot);
    };
    // The same key as an upload to this slot, so the same row shows as busy.
    const QString key = toRaw(slot);
    co_await run(key, operation);
}
