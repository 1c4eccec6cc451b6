/*
 * Decodes the guests page of an event from its JSON answer.
 */
#include "api/calendar/EventGuestsPage.h"

#include "api/client/Json.h"

EventGuestsPage EventGuestsPage::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("EventGuestsPage"));
    EventGuestsPage page;
    page.item_ = r.record<Item>("item");
    page.host_ = r.record<Components::Schemas::EventPerson>("host");
    page.guests_ = r.list<Components::Schemas::EventGuest>("guests");
    page.viewerIsGuest_ = r.boolean("viewerIsGuest");
    page.inviteOpen_ = r.boolean("inviteOpen");
    // This key and the next are read as optionals, so a caller must test them before use; the keys
    // above give plain values.
    page.inviteExpiresAt_ = r.optDate("inviteExpiresAt");
    page.remindTelegram_ = r.optBoolean("remindTelegram");
    return page;
}
