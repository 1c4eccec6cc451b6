/*
 * Produces the pictures of the calendar's quick-add sheet by driving its model with the calls that
 * filling it in would cause. The states are stops along one path: "empty", the "created" pair and
 * the "event" pair each return early, "filled" runs on to the details, and "failed" goes one step
 * further and tries to save. The canned answer and the opening come first, since the model is
 * built on them.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "platform/clock/Clock.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

namespace quick_add_screens {

// An island of a circle gets the circle's id as its owner; for another owner kind the id is the
// gallery's user.
Space island(const QString& id, const QString& name, const QString& ownerKind)
{
    Space space;
    space.id = id;
    space.name = name;
    space.kind = QStringLiteral("home");
    space.owner = {ownerKind, ownerKind == QLatin1String("circle") ? QStringLiteral("c1") : QStringLiteral("gallery")};
    space.encMode = QStringLiteral("standard");
    return space;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("calendar-quick-add"),
                  {QStringLiteral("empty"), QStringLiteral("filled"), QStringLiteral("failed"), QStringLiteral("created"),
                   QStringLiteral("created-long"), QStringLiteral("event"), QStringLiteral("event-all-day")},
                  QSize(620, 900),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // Set before appear(), so that the limits for attachments can be answered
                      // from the start.
                      workspace.service().answer("GET /api/v1/files/config", 200,
                                                 R"({"attachmentsEnabled":true,"maxPerItem":10,"maxItemMb":20})");
                      AppData& data = workspace.data();
                      // Taken from the workspace's clock rather than the system's, so the opening
                      // agrees with the data it is shown with.
                      const QDateTime now = data.clock().now();
                      QuickAddOpening opening = QuickAddOpening::forNow(
                          now, {island("s1", "Home", "user"), island("s2", "Family", "circle"),
                                island("s3", "Work", "user")},
                          QStringLiteral("s1"));
                      // Decided before the opening is moved into the model; after that, a change
                      // to it here would have no effect.
                      opening.initiallyScheduled = state != QLatin1String("empty");
                      auto* model = new CalendarQuickAddModel(std::move(opening), data, data.client(),
                                                              QStringLiteral("gallery"));
                      auto* sheet = new CalendarQuickAddSheet(model);
                      model->appear();
                      if (state == QLatin1String("empty"))
                          return sheet;
                      // The states below may replace this title. For "created-long", a phrase of
                      // 32 characters repeated ten times gives 320, which is cut to 300.
                      model->setTitle(QStringLiteral("Dentist tomorrow at 10"));
                      // A title as long as a title may be.
                      if (state == QLatin1String("created-long"))
                          model->setTitle(QStringLiteral("Ask the dentist about the crown ").repeated(10).left(300));
                      // Stored at once: the sheet shows the item and its copy
                      // into an outside calendar.
                      if (state.startsWith(QLatin1String("created"))) {
                          // The prefix matches both "created" and "created-long". Returning here
                          // keeps the notes, step and file below out of the saved item.
                          model->save();
                          return sheet;
                      }
                      // An event with its when open: the pickers, or all day.
                      if (state.startsWith(QLatin1String("event"))) {
                          model->setType(ItemType::event);
                          // A title with no date in it, so the when section shows.
                          model->setTitle(QStringLiteral("Dentist"));
                          model->setShowsWhen(true);
                          // True only for "event-all-day"; plain "event" leaves the pickers for
                          // the times.
                          model->setAllDay(state == QLatin1String("event-all-day"));
                          return sheet;
                      }
                      model->setShowsDetails(true);
                      model->setImportant(true);
                      model->setNotes(QStringLiteral("Bring the insurance card"));
                      model->setNewStep(QStringLiteral("Book a taxi"));
                      // Adds the step typed just above. Text set by setNewStep() is merely typed
                      // in until this call.
                      model->addStep();
                      // Two kilobytes and a single file, well inside the ten files and 20 MB that
                      // the canned configuration allows.
                      model->addPendingFile(QStringLiteral("referral.pdf"), QStringLiteral("application/pdf"),
                                            QByteArray(2048, 'x'));
                      if (state == QLatin1String("failed")) {
                          // This overlong step is typed in but not added when save() runs. It and
                          // the save are the only differences from "filled", so the failure shown
                          // rests on them.
                          model->setNewStep(QString(2001, QLatin1Char('x')));
                          model->save();
                      }
                      return sheet;
                  }});
    return true;
}();

}  // namespace quick_add_screens
