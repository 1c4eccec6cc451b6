#include "DozudOru/app/AppData.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/StatusSheet.h"
#include "ZazorKit/figures/Avatar.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace people_sheet_screens {

// The user's status sheet, and a person's sheet of a circle: a new person
// and one with an account being edited.
QWidget* sheets(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.data();
    if (state == QStringLiteral("status"))
        return new StatusSheet(data.client(), Avatar::standard(), data.store().spaces(), {});
    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    circle.name = QStringLiteral("Family");
    std::optional<Person> person;
    if (state == QStringLiteral("person")) {
        person = Person();
        person->id = QStringLiteral("p1");
        person->circleId = circle.id;
        person->name = QStringLiteral("Aida");
        person->linkedUserId = QStringLiteral("u2");
        person->mood = Mood::tired;
        person->mode = PresenceMode::cooking;
    }
    return new PersonSheet(data.client(), circle, person, true, []() -> QCoro::Task<> { co_return; });
}

const bool registered = [] {
    Gallery::add({QStringLiteral("people-sheets"),
                  {QStringLiteral("status"), QStringLiteral("newPerson"), QStringLiteral("person")},
                  QSize(520, 720), sheets});
    return true;
}();

}  // namespace people_sheet_screens
