/*
 * Shows an item's card and the sheets opened from it, fed with one sample task and with canned
 * replies to the requests they make. A screen first registers replies on the workspace's service
 * by method and path, then stores the item and wraps it in a model, and last builds the widget on
 * that model. The fixtures are tied together by ids: item "it1" lives in space "s1", circle "c1"
 * holds the people, and "gallery" is the signed-in user. Where a screen depends on the pixel world
 * preference, it writes that shared setting for each state, so a value left by an earlier screen
 * does not leak in.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "DozudOru/itemcard/AttachmentViewer.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemHistorySheet.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/sheets/DelegateItemSheet.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "api/items/ItemRevision.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Item.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QSettings>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace item_card_screens {

// Takes a wall-clock time in March 2026 in the machine's zone and returns it in UTC. In a zone
// five hours ahead of UTC, at(18, 18) is 13:00 UTC and converts back to 18:00 local, so the local
// hour is the same on each machine.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime).toUTC();
}

// The task that the other fixtures build on. Its id is written into the reply paths as "it1", so
// changing it here leaves those replies unmatched.
Item fixtureItem()
{
    Item item;
    item.id = QStringLiteral("it1");
    item.spaceId = QStringLiteral("s1");
    // The link inside the title, and the bold text and list in the notes below, give the card text
    // that needs more than plain drawing.
    item.title = QStringLiteral("Water the plants on the balcony https://plants.example.org/care");
    item.notes = QStringLiteral("Use the **rain water** from the barrel.\n- ferns twice\n- cacti once");
    item.dueAt = at(18, 18);
    // Half an hour before the due time of 18:00.
    item.remindAt = at(18, 17, 30);
    item.recurrence = Recurrence{.freq = Recurrence::Freq::weekly, .interval = 1};
    // One step is done and carries its completion time; the other is open and has none, so both
    // forms of a step are present.
    item.steps = QList<ItemStep>{{"a", "Fill the can", true, at(17, 9), std::nullopt},
                                 {"b", "Ferns in the kitchen", false, std::nullopt, std::nullopt}};
    // The second assignee is known here by id alone; the name for "u2" comes from the circle that
    // answerCard supplies.
    item.assignees = QList<Assignee>{{Assignee::Kind::user, "gallery"}, {Assignee::Kind::user, "u2"}};
    // The size is in bytes: 184320 is 180 times 1024.
    item.attachments = QList<Attachment>{{.id = "f1", .name = "watering-plan.pdf", .mime = "application/pdf",
                                          .kind = "file", .size = 184320, .addedBy = "gallery", .addedAt = at(1, 9)}};
    // Equal to the "done" count in the marks reply of answerCard; change both or the card's
    // numbers disagree.
    item.completedCount = 6;
    item.createdBy = QStringLiteral("gallery");
    item.createdAt = item.updatedAt = at(1, 9);
    item.version = 4;
    return item;
}

// The family circle of the gallery's user, Dana.
FamilyCircle family()
{
    // Holds one active member. answerCard adds a second to its own copy, while the delegation
    // screen uses the circle as it is.
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    circle.name = QStringLiteral("Family");
    FamilyCircleMember me;
    me.userId = QStringLiteral("gallery");
    me.name = QStringLiteral("Dana");
    me.status = QStringLiteral("active");
    circle.members = {me};
    return circle;
}

// Registers what the full card asks for: spaces, circles, persons, file limits, current editors
// and repeat marks. Call it before building a model or view that may send those requests.
void answerCard(GalleryService& service)
{
    Space space;
    space.id = QStringLiteral("s1");
    space.name = QStringLiteral("Home");
    space.kind = QStringLiteral("home");
    // The space belongs to circle "c1", and the circle and persons replies below use the same id,
    // so the item's space leads to its people.
    space.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    space.encMode = QStringLiteral("shared");
    service.answerItems(QStringLiteral("GET /api/v1/spaces"), {space.toJson()});
    FamilyCircle circle = family();
    // The second member starts as a copy of the first, so the name and the active status carry
    // over and just the id and alias differ. "Mum" therefore comes from the alias, not from the
    // name.
    FamilyCircleMember mum = circle.members.first();
    mum.userId = QStringLiteral("u2");
    mum.alias = QStringLiteral("Mum");
    circle.members.append(mum);
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {circle.toJson()});
    service.answerItems(QStringLiteral("GET /api/v1/circles/c1/persons"), {});
    service.answer(QStringLiteral("GET /api/v1/files/config"), 200,
                   R"({"attachmentsEnabled":true,"maxPerItem":10,"maxItemMb":25})");
    // The reply names "u2" as editing the notes, so the card has another person's editing to show.
    service.answer(QStringLiteral("POST /api/v1/items/it1/editing"), 200,
                   R"({"editors":[{"userId":"u2","name":"Mum","field":"notes","since":"2026-03-18T09:00:00Z"}]})");
    // The two marks are 11 and 18 March, a week apart like the item's weekly repeat, the later one
    // being the current turn. The raw strings are joined by the compiler into one JSON text, so
    // the comma at the end of the first is part of it.
    service.answer(QStringLiteral("GET /api/v1/items/it1/marks"), 200,
                   R"({"marks":[{"at":"2026-03-11T17:00:00Z","outcome":"done","source":"mark"},)"
                   R"({"at":"2026-03-18T17:00:00Z","outcome":"current"}],"done":6,"skipped":1})");
}

// Puts the item in the local store and returns a new model for it. The model has no parent on
// return, so a caller that builds a sheet on it makes the sheet its parent.
ItemCardModel* cardModel(GalleryWorkspace& workspace, bool event = false)
{
    AppData& data = workspace.data();
    Item item = fixtureItem();
    // Turns the task into a one-off event: the repeat is cleared, and the start and due times span
    // 12:00 to 15:00 on 21 March. The id stays "it1", so the same replies still match.
    if (event) {
        item.type = ItemType::event;
        item.title = QStringLiteral("Picnic by the river");
        item.recurrence.reset();
        item.startAt = at(21, 12);
        item.dueAt = at(21, 15);
    }
    // The store gets the same item the model is built from, so a lookup by id agrees with the
    // card. An upsert also allows for the item being there already.
    data.store().upsertItem(item);
    return new ItemCardModel(item, data, data.client());
}

// Registers the guest list of the event, seen by its host, with one guest for each of going,
// invited and declined. Just the "event" state of the card calls it.
void answerGuests(GalleryService& service)
{
    // Starts from the fixture's own JSON and replaces the type, so the item keeps the full set of
    // serialised fields without listing them here.
    QJsonObject item = fixtureItem().toJson().toObject();
    item.insert(QStringLiteral("type"), QStringLiteral("event"));
    const QJsonObject page{
        {"item", item},
        {"host", QJsonObject{{"userId", "gallery"}, {"name", "Dana"}}},
        {"guests", QJsonArray{QJsonObject{{"userId", "g1"}, {"name", "Ann"}, {"status", "going"}},
                              QJsonObject{{"userId", "g2"}, {"name", "Timur"}, {"status", "invited"}},
                              QJsonObject{{"userId", "g3"}, {"name", "Lena"}, {"status", "declined"}}}},
        {"viewerIsGuest", false},
        {"inviteOpen", true},
        {"inviteExpiresAt", at(20, 9).toString(Qt::ISODateWithMs)}};
    service.answer(QStringLiteral("GET /api/v1/items/it1/guests"), 200,
                   QJsonDocument(page).toJson(QJsonDocument::Compact));
}

// Serialises two revisions, newest first: version 3, then version 2, both below the fixture's
// current version 4. They differ in who made the change and in which fields it touched.
QByteArray historyBody()
{
    ItemRevision first{.version = 3, .changedAt = at(10, 8), .actorId = QStringLiteral("gallery"),
                       .fields = {"title", "notes"}, .snapshot = fixtureItem()};
    // A revision without an actor covers a change that no user is named for.
    ItemRevision second{.version = 2, .changedAt = at(5, 19), .actorId = std::nullopt,
                        .fields = {"dueAt"}, .snapshot = fixtureItem()};
    QJsonArray revisions;
    for (const ItemRevision& revision : {first, second}) {
        // A missing actor is written as an explicit JSON null, since a default QJsonValue is null;
        // the key stays in the object.
        revisions.append(QJsonObject{{"version", revision.version},
                                     {"changedAt", revision.changedAt.toString(Qt::ISODateWithMs)},
                                     {"actorId", revision.actorId ? QJsonValue(*revision.actorId) : QJsonValue()},
                                     {"fields", QJsonArray::fromStringList(revision.fields)},
                                     {"snapshot", revision.snapshot.toJson()}});
    }
    return QJsonDocument(QJsonObject{{"revisions", revisions}}).toJson(QJsonDocument::Compact);
}

// Draws a picture in code, so the viewer needs no image file. It is a green field with a yellow
// disc of radius 70 around (460, 120), reaching from x 390 to 530 and from y 50 to 190.
QImage fixtureImage()
{
    QImage image(640, 420, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill has to come before the drawing.
    image.fill(QColor(0x3a, 0x7d, 0x44));
    QPainter painter(&image);
    painter.setBrush(QColor(0xf2, 0xc9, 0x4c));
    painter.drawEllipse(QPoint(460, 120), 70, 70);
    return image;
}

// A personal island shared with a circle, so that the task can be handed over.
void answerDelegation(GalleryService& service, LocalStore& store)
{
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("My tasks");
    home.kind = QStringLiteral("home");
    home.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    home.encMode = QStringLiteral("shared");
    // Each space is a copy of the one before with some fields replaced: the shared one keeps the
    // kind and encryption mode of the first, and the third also keeps the circle as its owner.
    Space shared = home;
    shared.id = QStringLiteral("f1");
    shared.name = QStringLiteral("Family home");
    shared.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    Space dacha = shared;
    dacha.id = QStringLiteral("f2");
    dacha.name = QStringLiteral("Dacha");
    service.answerItems(QStringLiteral("GET /api/v1/spaces"), {home.toJson(), shared.toJson(), dacha.toJson()});
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {family().toJson()});
    // The circle goes into the local cache as well as into the reply, so code reading either
    // source finds the same one.
    SpacesCache::save(store, {family()});
}

// The callbacks register replies before creating models and widgets, because a constructor or a
// load call may send its request at once. Keep that order when adding a screen.
const bool registered = [] {
    Gallery::add({QStringLiteral("item-card"), {QStringLiteral("loaded"), QStringLiteral("event"), QStringLiteral("world")},
                  QSize(720, 1400), [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The pixel world's card: the island's places row.
                      UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"),
                                                        state == QStringLiteral("world"));
                      answerCard(workspace.service());
                      // Just "event" changes the item and adds guests; "world" shows the same task
                      // as "loaded" and differs by the preference alone.
                      const bool event = state == QStringLiteral("event");
                      if (event)
                          answerGuests(workspace.service());
                      return new ItemDetailView(cardModel(workspace, event), nullptr);
                  }});
    // The due row with its picker open, as the card's Pick a date shows it.
    Gallery::add({QStringLiteral("item-due-picker"), {QStringLiteral("date"), QStringLiteral("time")}, QSize(420, 460),
                  [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      OptionalDateRow::Config config;
                      config.title = L10n::Item::Card::due();
                      config.systemImage = QStringLiteral("calendar");
                      // The "date" state leaves the time part off; the rest of the setup is
                      // shared.
                      config.withTime = state == QStringLiteral("time");
                      // The value is captured by copy below, because the row may call the callback
                      // after this function has returned.
                      const QDateTime shown(QDate(2026, 3, 18), QTime(17, 30));
                      config.defaultValue = [shown] { return shown; };
                      config.label = [](const QDateTime& date) { return L10n::Formatter().dayMonth(date); };
                      config.onChange = [](const std::optional<QDateTime>&) {};
                      auto* page = new QWidget;
                      auto* column = new QVBoxLayout(page);
                      auto* row = new OptionalDateRow(config, page);
                      // The value is set before the picker is opened, so the row already has its
                      // date at that point.
                      row->setValue(shown);
                      row->pick();
                      column->addWidget(row);
                      column->addStretch(1);
                      return page;
                  }});
    Gallery::add({QStringLiteral("item-history"),
                  {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("error")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // One path serves the three states: a filled list, an empty list, and a 503
                      // for a state that is neither of those.
                      const QString path = QStringLiteral("GET /api/v1/items/it1/history");
                      if (state == QStringLiteral("loaded"))
                          workspace.service().answer(path, 200, historyBody());
                      else if (state == QStringLiteral("empty"))
                          workspace.service().answer(path, 200, R"({"revisions":[]})");
                      else
                          workspace.service().answer(path, 503, R"({"error":{"code":"unavailable","message":"down"}})");
                      auto* model = cardModel(workspace);
                      auto* sheet = new ItemHistorySheet(*model);
                      // The sheet becomes the model's owner. Qt deletes children in the base
                      // destructor, after the sheet's own destructor has run, so the model is
                      // still alive while the sheet is torn down.
                      model->setParent(sheet);
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("item-assignees"), {QStringLiteral("loaded")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      answerCard(workspace.service());
                      auto* model = cardModel(workspace);
                      // No detail view is built here, so the spaces and people are requested by
                      // hand before the sheet is created.
                      model->loadSpaces();
                      model->loadPeople();
                      // The id is that of the signed-in user, who is also the first assignee and
                      // the first circle member.
                      auto* sheet = new AssigneesSheet(*model, QStringLiteral("gallery"));
                      model->setParent(sheet);
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("item-delegate"), {QStringLiteral("loaded"), QStringLiteral("world")}, QSize(520, 760),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      // The pixel world heads the sheet with an island.
                      UserDefaults::standard().setValue(QStringLiteral("world.pixel.enabled"),
                                                        state == QStringLiteral("world"));
                      // These replies make "s1" a personal space, unlike answerCard, where it
                      // belongs to the circle. The task then has two circle-owned spaces beside
                      // its own.
                      answerDelegation(workspace.service(), workspace.data().store());
                      auto* model = cardModel(workspace);
                      model->loadSpaces();
                      auto* sheet = new DelegateItemSheet(workspace.data(), *model, workspace.data().client(), [] {},
                                                          [](const QList<FamilyCircle>&, DelegateItemSheet::Created) {
                                                              // If the sheet asks for this view it gets an empty
                                                              // widget, so nothing further has to be set up.
                                                              return new QWidget;
                                                          });
                      model->setParent(sheet);
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("item-attachment-viewer"), {QStringLiteral("image")},
                  QSize(620, 600), [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* model = cardModel(workspace);
                      // This attachment is not in the fixture's list, which holds just the PDF; it
                      // is handed straight to the viewer. Its size is 200 times 1024 bytes.
                      const Attachment photo{.id = "p1", .name = "balcony.jpg", .mime = "image/jpeg", .kind = "image",
                                             .size = 204800, .originalUntil = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC),
                                             .addedBy = "gallery", .addedAt = at(1, 9)};
                      // The picture is passed in ready-made, so no reply for its contents is
                      // registered on the service.
                      auto* viewer = new AttachmentViewer(*model, photo, fixtureImage());
                      model->setParent(viewer);
                      return viewer;
                  }});
    return true;
}();

}  // namespace item_card_screens
