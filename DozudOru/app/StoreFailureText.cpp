#include "DozudOru/app/StoreFailureText.h"

#include "l10n/generated/Storage.h"
#include "store/LocalStore.h"

QString StoreFailureText::reason(const std::exception& error)
{
    if (LocalStore::isOutOfSpace(error))
        return L10n::Storage::diskFull();
    const auto* store = dynamic_cast<const LocalStore::Error*>(&error);
    if (store && store->kind() == LocalStore::Error::Kind::damagedFile)
        return L10n::Storage::damagedFile(store->detail());
    return QString::fromUtf8(error.what());
}
