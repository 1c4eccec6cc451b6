#include "DozudOru/app/StoreFailureText.h"

#include "l10n/generated/Storage.h"
#include "store/LocalStore.h"

QString StoreFailureText::reason(const std::exception& error)
{
    if (LocalStore::isOutOfSpace(error))
        return L10n::Storage::diskFull();
    return QString::fromUtf8(error.what());
}
