/*
 * Looks a provider's word up in a table that is built on the first call.
 */
#include "DozudOru/signin/ProviderName.h"

#include <QtCore/QHash>

QString ProviderName::label(const QString& provider)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("yandex"), QStringLiteral("Яндекс")}, {QStringLiteral("google"), QStringLiteral("Google")},
        {QStringLiteral("github"), QStringLiteral("GitHub")}, {QStringLiteral("discord"), QStringLiteral("Discord")},
        {QStringLiteral("vk"), QStringLiteral("VK ID")},      {QStringLiteral("apple"), QStringLiteral("Apple")},
    };
    // The word doubles as the default value, and case matters: "vk" gives "VK ID", but "VK" stays
    // "VK".
    return names.value(provider, provider);
}
