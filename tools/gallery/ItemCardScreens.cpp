#include "DozudOru/app/AppData.h"
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "DozudOru/itemcard/AttachmentViewer.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemHistorySheet.h"
#include "api/items/ItemRevision.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "store/LocalStore.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::LocalTime).toUTC();
}

Item fixtureItem()
{
    Item item;
    item.id = QStringLiteral("it1");
    item.spaceId = QStringLiteral("s1");
    item.title = QStringLiteral("Water the plants on the balcony https://plants.example.org/care");
    item.notes = QStringLiteral("Use the **rain water** from the barrel.\n- ferns twice\n- cacti once");
    item.dueAt = at(18, 18);
    item.remindAt = at(18, 17, 30);
    item.recurrence = Recurrence{.freq = Recurrence::Freq::weekly, .interval = 1};
    item.steps = QList<ItemStep>{{"a", "Fill the can", true, at(17, 9), std::nullopt},
                                 {"b", "Ferns in the kitchen", false, std::nullopt, std::nullopt}};
    item.assignees = QList<Assignee>{{Assignee::Kind::user, "gallery"}, {Assignee::Kind::user, "u2"}};
    item.attachments = QList<Attachment>{{.id = "f1", .name = "watering-plan.pdf", .mime = "application/pdf",
                                          .kind = "file", .size = 184320, .addedBy = "gallery", .addedAt = at(1, 9)}};
    item.completedCount = 6;
    item.createdBy = QStringLiteral("gallery");
    item.createdAt = item.updatedAt = at(1, 9);
    item.version = 4;
    return item;
}

void answerCard(GalleryService& service)
{
    Space space;
    space.id = QStringLiteral("s1");
    space.name = QStringLiteral("Home");
    space.kind = QStringLiteral("home");
    space.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    space.encMode = QStringLiteral("shared");
    service.answerItems(QStringLiteral("GET /api/v1/spaces"), {space.toJson()});
    FamilyCircle circle;
    circle.id = QStringLiteral("c1");
    circle.name = QStringLiteral("Family");
    FamilyCircleMember me;
    me.userId = QStringLiteral("gallery");
    me.name = QStringLiteral("Dana");
    me.status = QStringLiteral("active");
    FamilyCircleMember mum = me;
    mum.userId = QStringLiteral("u2");
    mum.alias = QStringLiteral("Mum");
    circle.members = {me, mum};
    service.answerItems(QStringLiteral("GET /api/v1/circles"), {circle.toJson()});
    service.answerItems(QStringLiteral("GET /api/v1/circles/c1/persons"), {});
    service.answer(QStringLiteral("GET /api/v1/files/config"), 200,
                   R"({"attachmentsEnabled":true,"maxPerItem":10,"maxItemMb":25})");
    service.answer(QStringLiteral("POST /api/v1/items/it1/editing"), 200,
                   R"({"editors":[{"userId":"u2","name":"Mum","field":"notes","since":"2026-03-18T09:00:00Z"}]})");
    service.answer(QStringLiteral("GET /api/v1/items/it1/marks"), 200,
                   R"({"marks":[{"at":"2026-03-11T17:00:00Z","outcome":"done","source":"mark"},)"
                   R"({"at":"2026-03-18T17:00:00Z","outcome":"current"}],"done":6,"skipped":1})");
}

ItemCardModel* cardModel(GalleryWorkspace& workspace)
{
    AppData& data = workspace.data();
    const Item item = fixtureItem();
    data.store().upsertItem(item);
    return new ItemCardModel(item, data, data.client());
}

QByteArray historyBody()
{
    ItemRevision first{.version = 3, .changedAt = at(10, 8), .actorId = QStringLiteral("gallery"),
                       .fields = {"title", "notes"}, .snapshot = fixtureItem()};
    ItemRevision second{.version = 2, .changedAt = at(5, 19), .actorId = std::nullopt,
                        .fields = {"dueAt"}, .snapshot = fixtureItem()};
    QJsonArray revisions;
    for (const ItemRevision& revision : {first, second}) {
        revisions.append(QJsonObject{{"version", revision.version},
                                     {"changedAt", revision.changedAt.toString(Qt::ISODateWithMs)},
                                     {"actorId", revision.actorId ? QJsonValue(*revision.actorId) : QJsonValue()},
                                     {"fields", QJsonArray::fromStringList(revision.fields)},
                                     {"snapshot", revision.snapshot.toJson()}});
    }
    return QJsonDocument(QJsonObject{{"revisions", revisions}}).toJson(QJsonDocument::Compact);
}

QImage fixtureImage()
{
    QImage image(640, 420, QImage::Format_RGB32);
    image.fill(QColor(0x3a, 0x7d, 0x44));
    QPainter painter(&image);
    painter.setBrush(QColor(0xf2, 0xc9, 0x4c));
    painter.drawEllipse(QPoint(460, 120), 70, 70);
    return image;
}

const bool registered = [] {
    Gallery::add({QStringLiteral("item-card"), {QStringLiteral("loaded")}, QSize(720, 1400),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      answerCard(workspace.service());
                      return new ItemDetailView(cardModel(workspace), nullptr);
                  }});
    Gallery::add({QStringLiteral("item-history"),
                  {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("error")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString& state) -> QWidget* {
                      const QString path = QStringLiteral("GET /api/v1/items/it1/history");
                      if (state == QStringLiteral("loaded"))
                          workspace.service().answer(path, 200, historyBody());
                      else if (state == QStringLiteral("empty"))
                          workspace.service().answer(path, 200, R"({"revisions":[]})");
                      else
                          workspace.service().answer(path, 503, R"({"error":{"code":"unavailable","message":"down"}})");
                      auto* model = cardModel(workspace);
                      auto* sheet = new ItemHistorySheet(*model);
                      model->setParent(sheet);
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("item-assignees"), {QStringLiteral("loaded")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      answerCard(workspace.service());
                      auto* model = cardModel(workspace);
                      model->loadSpaces();
                      model->loadPeople();
                      auto* sheet = new AssigneesSheet(*model, QStringLiteral("gallery"));
                      model->setParent(sheet);
                      return sheet;
                  }});
    Gallery::add({QStringLiteral("item-attachment-viewer"), {QStringLiteral("image")}, QSize(620, 600),
                  [](GalleryWorkspace& workspace, const QString&) -> QWidget* {
                      auto* model = cardModel(workspace);
                      const Attachment photo{.id = "p1", .name = "balcony.jpg", .mime = "image/jpeg", .kind = "image",
                                             .size = 204800, .originalUntil = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC),
                                             .addedBy = "gallery", .addedAt = at(1, 9)};
                      auto* viewer = new AttachmentViewer(*model, photo, fixtureImage());
                      model->setParent(viewer);
                      return viewer;
                  }});
    return true;
}();

}  // namespace
