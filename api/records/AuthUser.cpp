/*
 * Converts the signed-in user to and from JSON, under the same eight keys both ways, and makes
 * changed copies of it.
 */
#include "api/records/AuthUser.h"

#include "api/client/Json.h"

// Each parameter hides the field of its name, so the moves take from the parameters; worldMap has
// no parameter and starts empty.
AuthUser::AuthUser(QString id, QString email, std::optional<QString> name, std::optional<QString> country,
                   std::optional<AvatarTraits> avatar, QString role, QString status)
    : id(std::move(id)),
      email(std::move(email)),
      name(std::move(name)),
      country(std::move(country)),
      avatar(std::move(avatar)),
      role(std::move(role)),
      status(std::move(status))
{
}

AuthUser AuthUser::withAvatar(std::optional<AvatarTraits> newAvatar) const
{
    // Copying the whole user first keeps the other fields, worldMap included, which the
    // seven-argument constructor would leave empty.
    AuthUser copy = *this;
    copy.avatar = std::move(newAvatar);
    return copy;
}

AuthUser AuthUser::withWorldMap(std::optional<MapBounds> newWorldMap) const
{
    AuthUser copy = *this;
    copy.worldMap = std::move(newWorldMap);
    return copy;
}

AuthUser AuthUser::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AuthUser"));
    AuthUser user{r.string("id"), r.string("email"), r.optString("name"), r.optString("country"),
                  r.optRecord<AvatarTraits>("avatar"), r.string("role"), r.string("status")};
    // Set after construction, because the constructor takes no world map.
    user.worldMap = r.optRecord<MapBounds>("worldMap");
    return user;
}

QJsonValue AuthUser::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("email", email)
        .set("name", name)
        .set("country", country)
        .set("avatar", avatar)
        .set("role", role)
        .set("status", status)
        .set("worldMap", worldMap);
}
