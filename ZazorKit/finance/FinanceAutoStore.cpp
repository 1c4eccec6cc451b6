#include "ZazorKit/finance/FinanceAutoStore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

void FinanceAutoStore::erase(const std::optional<QString>& folder)
{
    if (folder)
        QFile::remove(QDir(*folder).filePath(fileName));
}
