#pragma once

#include "DozudOru/tests/AppDataFixture.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <functional>

namespace item_card_fixture {

inline Space island(const QString& id, const QString& ownerKind, const QString& ownerId,
                    const QString& encMode = QStringLiteral("shared"))
{
    Space made;
    made.id = id;
    made.name = id;
    made.owner = {ownerKind, ownerId};
    made.kind = QStringLiteral("home");
    made.encMode = encMode;
    made.memberScope = QStringLiteral("all");
    return made;
}

// The circle "family" with the account's user as its one active member.
inline FamilyCircle familyOfMe()
{
    FamilyCircle family;
    family.id = QStringLiteral("family");
    family.name = QStringLiteral("Family");
    FamilyCircleMember me;
    me.userId = QStringLiteral("acc1");
    me.role = CircleRole::member;
    me.status = QStringLiteral("active");
    family.members = {me};
    return family;
}

// An account's application state with one stored item, "it1" on "s1",
// that the card tests open.
class ItemCardTest : public app_data_fixture::AppDataAccountTest {
protected:
    void TearDown() override
    {
        closeCard();
        AppDataAccountTest::TearDown();
    }
    // Takes down what the test opened before the application state goes.
    virtual void closeCard() {}

    // The item as the service sent it, stored with nothing queued.
    Item stored(const std::function<void(Item&)>& shape = {})
    {
        Item item;
        item.id = QStringLiteral("it1");
        item.spaceId = QStringLiteral("s1");
        item.title = QStringLiteral("Water the plants");
        item.createdBy = QStringLiteral("acc1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        item.version = 7;
        if (shape)
            shape(item);
        data->store().upsertItem(item);
        return item;
    }
    Item storedItem() { return *data->store().item(QStringLiteral("it1")); }
    // The fields of the newest queued patch; empty when nothing is queued.
    QJsonObject lastFields()
    {
        const QList<QJsonObject> queued = outbox(*data);
        return queued.isEmpty() ? QJsonObject() : queued.last().value("fields").toObject();
    }
};

}  // namespace item_card_fixture
