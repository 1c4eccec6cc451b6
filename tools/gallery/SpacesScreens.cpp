/*
 * Registers the page of spaces and the picker of a space's kind. For the page, the service is
 * given its answers first and the view is made afterwards, with the states differing in what the
 * service replies. Sample spaces and circles are built as real records and turned to JSON, so the
 * answers keep the shape the records themselves write.
 */
#include "DozudOru/spaces/SpaceKindPicker.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>

namespace spaces_screens {

// The defaults describe a plain shared space that is not a favourite; callers name just what
// differs.
QJsonValue space(const QString& id, const QString& name, const QString& ownerKind, const QString& ownerId,
                 const QString& kind, bool favorite = false, const QString& encMode = QStringLiteral("shared"))
{
    Space made;
    made.id = id;
    made.name = name;
    made.owner = {ownerKind, ownerId};
    made.kind = kind;
    made.favorite = favorite;
    made.encMode = encMode;
    made.memberScope = QStringLiteral("all");
    return made.toJson();
}

QJsonValue circle(const QString& id, const QString& name)
{
    FamilyCircle made;
    made.id = id;
    made.kind = QStringLiteral("family");
    made.name = name;
    made.ownerId = QStringLiteral("gallery");
    return made.toJson();
}

void answerSpaces(GalleryService& service, const QString& state)
{
    const QString spaces = QStringLiteral("GET /api/v1/spaces");
    const QString circles = QStringLiteral("GET /api/v1/circles");
    if (state == QStringLiteral("loading")) {
        // No answer is given in this state; the service is put on hold instead, which leaves the
        // page loading.
        service.hold();
    } else if (state == QStringLiteral("error")) {
        service.answer(spaces, 503, R"({"error":{"code":"unavailable","message":"The service is down for maintenance"}})");
    } else if (state == QStringLiteral("empty")) {
        service.answerItems(spaces, {});
        service.answerItems(circles, {});
    } else {
        // The list mixes cases on purpose of layout: a Cyrillic name, a very long one, a private
        // space and two favourites. "s6" belongs to "c9", which the circles answer below does not
        // contain, so the page also meets an owner it cannot name.
        service.answerItems(spaces, {
            space("s1", "Личное", "user", "gallery", "personal", true),
            space("s2", "Apartment renovation and the long list of small repairs", "user", "gallery", "project"),
            space("s3", "Diary", "user", "gallery", "other", false, QStringLiteral("private")),
            space("s4", "Summer house", "circle", "c1", "dacha", true),
            space("s5", "Groceries", "circle", "c1", "home"),
            space("s6", "Trip to the mountains", "circle", "c9", "trip"),
        });
        // Its id matches the owner of "s4" and "s5", which is how those two find their circle's
        // name.
        service.answerItems(circles, {circle("c1", "Family")});
    }
}

const bool registered = [] {
    Gallery::add({QStringLiteral("spaces"),
                  {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("error"), QStringLiteral("loading"),
                   QStringLiteral("pixel")},
                  QSize(420, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The islands page of the pixel world: circle islands
                      // carry their circle's chip.
                      const bool pixel = state == QStringLiteral("pixel");
                      // Set before the view is made, and set to false for the other states so the
                      // pixel look does not carry over.
                      PixelWorldSetting::setEnabled(pixel);
                      // "pixel" changes the look and not the data, so it is answered as "loaded".
                      answerSpaces(workspace.service(), pixel ? QStringLiteral("loaded") : state);
                      return new SpacesView(workspace.data());
                  }});
    Gallery::add({QStringLiteral("spaces-kind-picker"), {QStringLiteral("chosen")}, QSize(420, 200),
                  [](GalleryWorkspace&, const QString&) -> QWidget* {
                      // Needs neither service nor store, so both arguments stay unnamed; the
                      // selection is made in code to show a chosen kind.
                      auto* picker = new SpaceKindPicker;
                      picker->setSelection(SpaceKindOption::trip);
                      return picker;
                  }});
    return true;
}();

}  // namespace spaces_screens
