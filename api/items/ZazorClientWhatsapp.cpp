#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/client/TransportError.h"
#include "api/schema/Schemas/WhatsappState.h"

namespace zazor_client_whatsapp {

const char* const path = "api/v1/me/whatsapp";

// The answer to starting a link: where WhatsApp opens with the bot's message.
struct Link {
    QString url;

    static Link fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Link"));
        return {r.string("url")};
    }
};

[[noreturn]] void refuse(const QString& url)
{
    throw ZazorClient::TransportError::decoding(
        QStringLiteral("url: \"%1\" is not an address of the service.").arg(url));
}

}  // namespace zazor_client_whatsapp

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::whatsappState() const
{
    return makeRequest<Components::Schemas::WhatsappState>("GET", zazor_client_whatsapp::path);
}

QCoro::Task<QUrl> ZazorClient::startWhatsappLink() const
{
    const ZazorClient client = *this;
    const auto link = co_await client.makeRequest<zazor_client_whatsapp::Link>("POST", zazor_client_whatsapp::path);
    if (const std::optional<QUrl> address = client.serviceAddress(link.url))
        co_return *address;
    // The link opens the messenger for the service's bot, so it may lie on
    // the messenger's own host; it is only opened, never requested with our
    // credentials, and then only as a secure web address written out in full.
    const QUrl external(link.url, QUrl::StrictMode);
    if (!external.isValid() || external.scheme() != QLatin1String("https") || external.host().isEmpty()
        || !external.userInfo().isEmpty() || !link.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        zazor_client_whatsapp::refuse(link.url);
    co_return external;
}

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::confirmWhatsappLink(QString confirmation) const
{
    return makeRequest<Components::Schemas::WhatsappState>(
        "PATCH", zazor_client_whatsapp::path,
        JsonWriter().set("action", QStringLiteral("confirm")).set("confirmation", confirmation).object());
}

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::setWhatsappNotifications(bool enabled) const
{
    return makeRequest<Components::Schemas::WhatsappState>(
        "PATCH", zazor_client_whatsapp::path,
        JsonWriter().set("action", QStringLiteral("notifications")).set("enabled", enabled).object());
}

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::unlinkWhatsapp() const
{
    return makeRequest<Components::Schemas::WhatsappState>("DELETE", zazor_client_whatsapp::path);
}
