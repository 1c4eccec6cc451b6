#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The furnishing of a space: floor and wall tones of its room and the placed
// pieces of furniture. Absent tones and an absent list are filled in by the
// readers; an absent list and an empty one are different values.
struct SpaceRoom {
    // One placed piece of furniture: where it stands on the room's floor, how
    // far it is turned (quarter turns) and the house room it is meant for.
    struct Piece {
        QString id{};
        QString kind{};
        double x = 0;
        double y = 0;
        qint64 turn = 0;
        std::optional<QString> room{};

        bool operator==(const Piece&) const = default;

        static Piece fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    std::optional<QString> floor{};
    std::optional<QString> walls{};
    std::optional<QList<Piece>> pieces{};

    bool operator==(const SpaceRoom&) const = default;

    static SpaceRoom fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
