#pragma once

#include "api/schema/Schemas/WorldCatalogKind.h"

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// One entry of the world catalogue that the user buys to use on an island.
struct WorldShopItem {
    Components::Schemas::WorldCatalogKind kind = Components::Schemas::WorldCatalogKind::theme;
    QString id{};

    static WorldShopItem fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
