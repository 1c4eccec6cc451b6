#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// A drawn pet: keys of the pet catalogue and a coat colour. The pet editor
// changes the fields in place; the catalogue, not this record, checks the keys.
struct PetTraits {
    qint64 v = 1;
    QString kind;
    QString build;
    QString coat;
    QString pattern;
    QString accessory;

    bool operator==(const PetTraits&) const = default;

    static PetTraits fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};

size_t qHash(const PetTraits& pet, size_t seed = 0);
