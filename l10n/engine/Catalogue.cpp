#include "l10n/engine/Catalogue.h"

namespace L10n::detail {
namespace catalogue_tables {

QString staticText(QStringView view)
{
    return QString::fromRawData(view.data(), view.size());
}

Table table(const Catalogue& catalogue, QStringView Catalogue::Entry::*language)
{
    Table table;
    // Room for every key up front, so that the table never grows while
    // filling. A key that occurs twice keeps the later text.
    table.reserve(catalogue.keyCount());
    for (qsizetype d = 0; d < catalogue.size; ++d) {
        const Catalogue::Domain& domain = *catalogue.domains[d];
        for (qsizetype i = 0; i < domain.size; ++i) {
            const Catalogue::Entry& entry = domain.entries[i];
            const QStringView text = entry.*language;
            if (!text.isNull())
                table.insert(staticText(entry.key), staticText(text));
        }
    }
    return table;
}

} // namespace catalogue_tables

qsizetype Catalogue::keyCount() const
{
    qsizetype count = 0;
    for (qsizetype d = 0; d < size; ++d)
        count += domains[d]->size;
    return count;
}

Bundled Catalogue::tables() const
{
    using namespace catalogue_tables;
    Bundled bundled;
    bundled.insert(QStringLiteral("en"), table(*this, &Entry::en));
    bundled.insert(QStringLiteral("kk"), table(*this, &Entry::kk));
    bundled.insert(QStringLiteral("ru"), table(*this, &Entry::ru));
    return bundled;
}

} // namespace L10n::detail
