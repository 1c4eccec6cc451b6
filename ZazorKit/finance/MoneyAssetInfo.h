#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QString>

#include <optional>

namespace Money {

enum class AssetKind { fiat, crypto };

constexpr std::array<std::pair<AssetKind, const char*>, 2> wireWords(AssetKind)
{
    return {{{AssetKind::fiat, "fiat"}, {AssetKind::crypto, "crypto"}}};
}

QString toRaw(AssetKind kind);
std::optional<AssetKind> assetKindFromRaw(const QString& raw);

// What an asset code says: the code as given, its symbol and network (the
// parts before and after "@"), whether it is a currency or a crypto asset,
// and its decimal places.
struct AssetInfo {
    QString code;
    QString symbol;
    std::optional<QString> network;
    AssetKind kind = AssetKind::fiat;
    qint64 decimals = 2;

    bool operator==(const AssetInfo&) const = default;
};

}  // namespace Money
