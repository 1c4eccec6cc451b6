#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Where a task may be moved so that someone else can be given it: shared
// islands of circles in which the user is an active member who may change
// things.
namespace DelegationRules {

// The islands of `spaces`, in their order, owned by a loaded circle, not
// private, whose circle has `userId` as an active member other than a viewer.
QList<Space> targets(const QList<Space>& spaces, const QList<FamilyCircle>& circles, const QString& userId);

struct Section {
    FamilyCircle circle;
    QList<Space> islands;
    bool operator==(const Section&) const = default;
};

// The targets grouped by circle, in the circles' order; circles without a
// target have no section.
QList<Section> sections(const QList<Space>& targets, const QList<FamilyCircle>& circles);

} // namespace DelegationRules
