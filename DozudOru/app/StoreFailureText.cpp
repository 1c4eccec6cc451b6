#include "DozudOru/app/StoreFailureText.h"

#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Storage.h"
#include "platform/files/FileFailure.h"
#include "store/LocalStore.h"
#include "store/sqlite/SqliteError.h"

// SQLite's messages are English phrases about its own workings ("attempt to
// write a readonly database"), where a platform store would give a described
// error in the user's language: each failure the store can report has its
// own words here instead. A read-only file and a full disk are refused when
// the store opens, so their words are the reason the failure page shows; a
// disk that fills later is also named at the edit it refuses. A refusal
// in the service's name (the guest's workspace refusing a change) carries
// its own words for the user: its status and wire code are no reason.
QString StoreFailureText::reason(const std::exception& error)
{
    if (LocalStore::isOutOfSpace(error))
        return L10n::Storage::diskFull();
    if (const auto* refusal = dynamic_cast<const ZazorClient::APIError*>(&error))
        return refusal->message.trimmed().isEmpty() ? L10n::Common::error() : refusal->message;
    if (const auto* file = dynamic_cast<const FileFailure*>(&error))
        return fileReason(*file, L10n::locale());
    const auto* store = dynamic_cast<const LocalStore::Error*>(&error);
    if (!store)
        return QString::fromUtf8(error.what());
    namespace S = L10n::Storage;
    using Kind = LocalStore::Error::Kind;
    switch (store->kind()) {
    case Kind::noFolder: return S::noFolder();
    case Kind::invalidValue: return S::invalidValue();
    case Kind::fileSystem: return S::fileFailed();
    case Kind::cancelled: return S::cancelled();
    case Kind::foreignFile: return S::foreignFile(store->detail());
    case Kind::newerFile: return S::newerFile(store->detail());
    case Kind::readOnly: return S::readOnly();
    case Kind::damagedFile: return S::damagedFile(store->detail());
    }
    return QString::fromUtf8(error.what());
}

QString StoreFailureText::fileReason(const FileFailure& failure, const QString& locale)
{
    const auto text = [&locale](const char* key, const L10n::Arguments& arguments = {}) {
        return L10n::string(QString::fromLatin1(key), arguments, locale, {});
    };
    switch (failure.kind()) {
    case FileFailure::Kind::full: return text("storage.diskFull");
    case FileFailure::Kind::readOnly: return text("storage.readOnly");
    // A text of the program's own: a disk mounted read-only was told as a
    // read-only file, which sent the user looking at the wrong thing.
    case FileFailure::Kind::readOnlyDisk: return text("storage.readOnlyDisk");
    // Ours too: the settings are written as a new file beside the old one,
    // so a folder that takes no new file refuses them whatever the file's
    // own permissions are.
    case FileFailure::Kind::readOnlyFolder: return text("storage.readOnlyFolder");
    case FileFailure::Kind::damaged:
        return text("storage.damagedFile", {{QStringLiteral("path"), L10n::Argument::text(failure.path())}});
    case FileFailure::Kind::other: break;
    }
    return text("storage.fileFailed");
}

bool StoreFailureText::isStorage(const std::exception& error)
{
    return dynamic_cast<const LocalStore::Error*>(&error) || dynamic_cast<const SqliteError*>(&error)
        || dynamic_cast<const FileFailure*>(&error);
}
