#include "ZazorKit/models/HuggingFaceModels.h"

#include <QtCore/QStringList>

namespace HuggingFaceModels {

std::optional<QUrl> sourceURL(const QUrl& download)
{
    static const QStringList hosts{QStringLiteral("huggingface.co"), QStringLiteral("www.huggingface.co"),
                                   QStringLiteral("hf.co")};
    if (download.scheme() != QLatin1String("https") || !hosts.contains(download.host().toLower()))
        return std::nullopt;
    const QStringList parts = download.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(QStringLiteral("huggingface.co"));
    page.setPath(QLatin1Char('/') + parts.at(0) + QLatin1Char('/') + parts.at(1));
    return page;
}

}  // namespace HuggingFaceModels
