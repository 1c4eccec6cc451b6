/*
 * Describes a sheet as a plain value, without any widget: a kind plus the input that kind needs.
 * Instances come from the static factories and offer read access only, so kind and fields stay
 * matched. The screen's model holds one, and the view compares identities and builds the widget
 * from it.
 */
#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/records/SpaceMapSpot.h"

#include <QtCore/QString>

#include <optional>

// The sheet the spaces home screen presents. Its identity decides whether
// a presented sheet stays (same identity) or is replaced.
class SpacesSheet {
public:
    enum class Kind { circle, newSpace, renameSpace, archiveSpace, place, customize, newCircle };

    static SpacesSheet circleSheet(FamilyCircle circle);
    static SpacesSheet newSpace(std::optional<QString> circleId = std::nullopt, bool onlyMe = false,
                                std::optional<SpaceMapSpot> spot = std::nullopt);
    static SpacesSheet renameSpace(Space space);
    static SpacesSheet archiveSpace(Space space);
    static SpacesSheet place(Space space, QString area);
    static SpacesSheet customize(Space space);
    static SpacesSheet newCircle();

    Kind kind() const { return kind_; }
    const std::optional<Space>& space() const { return space_; }
    const std::optional<FamilyCircle>& circle() const { return circle_; }
    const std::optional<QString>& circleId() const { return circleId_; }
    bool onlyMe() const { return onlyMe_; }
    const std::optional<SpaceMapSpot>& spot() const { return spot_; }
    const QString& area() const { return area_; }

    QString identity() const;

private:
    // Private, so that a sheet cannot be made without going through a factory, which pairs the
    // kind with its fields.
    explicit SpacesSheet(Kind kind) : kind_(kind) {}

    Kind kind_;
    // Filled for renameSpace, archiveSpace, place and customize, and absent for the other kinds.
    std::optional<Space> space_;
    std::optional<FamilyCircle> circle_;
    // The circle a new space is fixed to; absent when the caller fixed none.
    std::optional<QString> circleId_;
    bool onlyMe_ = false;
    std::optional<SpaceMapSpot> spot_;
    QString area_;
};
