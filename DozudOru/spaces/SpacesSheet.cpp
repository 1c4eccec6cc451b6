/*
 * Builds sheet descriptions, one factory per kind, and derives from each a string that tells
 * sheets apart. A factory fills just the fields its kind needs, and SpacesView::buildSheet()
 * dereferences them by kind without checking. A new kind therefore needs its factory, its identity
 * and its builder changed together.
 */
#include "DozudOru/spaces/SpacesSheet.h"

SpacesSheet SpacesSheet::circleSheet(FamilyCircle circle)
{
    SpacesSheet sheet(Kind::circle);
    sheet.circle_ = std::move(circle);
    return sheet;
}

SpacesSheet SpacesSheet::newSpace(std::optional<QString> circleId, bool onlyMe, std::optional<SpaceMapSpot> spot)
{
    SpacesSheet sheet(Kind::newSpace);
    sheet.circleId_ = std::move(circleId);
    sheet.onlyMe_ = onlyMe;
    sheet.spot_ = std::move(spot);
    return sheet;
}

SpacesSheet SpacesSheet::renameSpace(Space space)
{
    SpacesSheet sheet(Kind::renameSpace);
    sheet.space_ = std::move(space);
    return sheet;
}

SpacesSheet SpacesSheet::archiveSpace(Space space)
{
    SpacesSheet sheet(Kind::archiveSpace);
    sheet.space_ = std::move(space);
    return sheet;
}

SpacesSheet SpacesSheet::place(Space space, QString area)
{
    SpacesSheet sheet(Kind::place);
    sheet.space_ = std::move(space);
    sheet.area_ = std::move(area);
    return sheet;
}

SpacesSheet SpacesSheet::customize(Space space)
{
    SpacesSheet sheet(Kind::customize);
    sheet.space_ = std::move(space);
    return sheet;
}

SpacesSheet SpacesSheet::newCircle()
{
    return SpacesSheet(Kind::newCircle);
}

// Built from the kind and ids, not from names or other content, so a fresh copy of the same space
// keeps the same identity.
QString SpacesSheet::identity() const
{
    const QString spaceId = space_ ? space_->id : QString();
    switch (kind_) {
    case Kind::circle:
        return QStringLiteral("circle-") + (circle_ ? circle_->id : QString());
    case Kind::newSpace: {
        // A circle id outranks onlyMe. Circle c1 with a spot at column 2, row 3 gives
        // "new-space-c1-2:3"; no arguments at all give "new-space-any-auto".
        const QString owner = circleId_ ? *circleId_ : onlyMe_ ? QStringLiteral("me") : QStringLiteral("any");
        // The spot's turn is not part of the identity.
        const QString where = spot_ ? QString::number(spot_->column) + QLatin1Char(':') + QString::number(spot_->row)
                                    : QStringLiteral("auto");
        return QStringLiteral("new-space-") + owner + QLatin1Char('-') + where;
    }
    case Kind::renameSpace:
        return QStringLiteral("rename-") + spaceId;
    case Kind::archiveSpace:
        return QStringLiteral("archive-") + spaceId;
    case Kind::place:
        // The area counts too, so choosing another place on the same island makes a different
        // sheet.
        return QStringLiteral("place-") + spaceId + QLatin1Char('-') + area_;
    case Kind::customize:
        return QStringLiteral("customize-") + spaceId;
    case Kind::newCircle:
        return QStringLiteral("new-circle");
    }
    return {};
}
