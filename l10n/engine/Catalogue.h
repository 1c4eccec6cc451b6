#pragma once

#include "l10n/engine/Tables.h"

#include <QtCore/QStringView>

namespace L10n::detail {

// The catalogue as the generator writes it: constant data, one array of
// entries per domain, keys in ascending byte order. A text that is not
// written yet is a null view, and the lookup falls back to English for it.
struct Catalogue
{
    struct Entry
    {
        QStringView key;
        QStringView en;
        QStringView kk;
        QStringView ru;
    };

    struct Domain
    {
        QStringView name;
        const Entry* entries;
        qsizetype size;
    };

    const Domain* const* domains;
    qsizetype size;

    qsizetype keyCount() const;
    // The English, Kazakh and Russian tables. The texts stay in the
    // generated constant data; the tables only point at them.
    Bundled tables() const;
};

// The catalogue generated from the domain files of l10n/catalog/.
extern const Catalogue builtInCatalogue;

} // namespace L10n::detail
