#include "api/client/ZazorClient.h"

#include "api/records/WireUrl.h"
#include "api/schema/Schemas/WhatsappState.h"

namespace zazor_client_whatsapp {

// The answer to starting a link: where WhatsApp opens with the bot's message.
struct Link {
    QUrl url;

    static Link fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Link"));
        return {WireUrl::read(r, "url")};
    }
};

}  // namespace zazor_client_whatsapp

QCoro::Task<QUrl> ZazorClient::startWhatsappLink() const
{
    const auto link = co_await makeRequest<zazor_client_whatsapp::Link>("POST", "api/v1/me/whatsapp");
    co_return link.url;
}

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::confirmWhatsappLink(QString confirmation) const
{
    return makeRequest<Components::Schemas::WhatsappState>(
        "PATCH", "api/v1/me/whatsapp",
        JsonWriter().set("action", QStringLiteral("confirm")).set("confirmation", confirmation).object());
}

QCoro::Task<Components::Schemas::WhatsappState> ZazorClient::setWhatsappNotifications(bool enabled) const
{
    return makeRequest<Components::Schemas::WhatsappState>(
        "PATCH", "api/v1/me/whatsapp",
        JsonWriter().set("action", QStringLiteral("notifications")).set("enabled", enabled).object());
}
