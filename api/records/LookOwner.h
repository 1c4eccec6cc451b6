#pragma once

#include <QtCore/QString>

// Whose look is meant: a space's or a circle's, by identifier. It has no JSON
// form; `path()` is the owner's address in the service's API, which the look
// operations extend.
class LookOwner {
public:
    enum class Kind { space, circle };

    static LookOwner space(QString id) { return LookOwner(Kind::space, std::move(id)); }
    static LookOwner circle(QString id) { return LookOwner(Kind::circle, std::move(id)); }

    Kind kind() const { return kind_; }
    const QString& id() const { return id_; }
    // "api/v1/spaces/<id>" or "api/v1/circles/<id>", the identifier as given;
    // the client encodes it when it forms the address.
    QString path() const;

    bool operator==(const LookOwner&) const = default;

private:
    LookOwner(Kind kind, QString id) : kind_(kind), id_(std::move(id)) {}

    Kind kind_;
    QString id_;
};

size_t qHash(const LookOwner& owner, size_t seed = 0);
