/*
 * Builds the gallery's pictures of the feedback list, a single report and the form for a new one.
 * The reports are JSON objects made by one helper and served through the workspace's canned
 * answers, which are set before the view that asks for them is made. Screenshots are drawn in
 * memory, both as files the service returns and as pictures attached to a new report. The form's
 * picture is reached by driving the real model: it is filled in, sent, and returned with the
 * outcome.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/feedback/FeedbackComposeModel.h"
#include "DozudOru/feedback/FeedbackComposeView.h"
#include "DozudOru/feedback/FeedbackDetailView.h"
#include "DozudOru/feedback/FeedbackListView.h"
#include "DozudOru/feedback/FeedbackRules.h"
#include "DozudOru/feedback/FeedbackScreens.h"
#include "api/client/APIError.h"
#include "testing/RunTask.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QPlainTextEdit>

namespace feedback_pages_screens {

// Makes a report with no files, replies or reward. Inserting a key that is already there replaces
// its value, which is how detail() fills in files and replies afterwards.
QJsonObject report(const QString& id, const char* kind, const char* status, const QString& text)
{
    return {{"id", id}, {"kind", kind}, {"text", text}, {"status", status}, {"context", QJsonObject{{"surface", "macos"}}},
            {"files", QJsonArray()}, {"replies", QJsonArray()}, {"createdAt", "2026-03-02T09:15:00Z"},
            {"updatedAt", "2026-03-02T09:15:00Z"}};
}

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A drawn screenshot: a window with a few bars.
QByteArray screenshot(QColor tint)
{
    QImage image(300, 450, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so all of it is filled before anything is drawn.
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&image);
    painter.fillRect(0, 0, 300, 60, tint);
    // Five bars, each 60 lower and 30 narrower than the one before: the first is at y = 90 and 250
    // wide, the last at y = 330 and 130 wide, well inside the height of 450.
    for (int i = 0; i < 5; ++i)
        painter.fillRect(24, 90 + i * 60, 250 - i * 30, 28, tint.lighter(150));
    // Drawing is ended before the image is read for saving.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, so the PNG is made in memory without a file on disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The list: several reports of each status, none, and a refresh that failed.
QWidget* list(GalleryWorkspace& workspace, const QString& state)
{
    // Each report has a status and an id of its own, while the dates are the same for all five.
    QJsonArray items{report("r1", "bug", "new", "The calendar forgets the week I was looking at when I come back to it"),
                     report("r2", "idea", "accepted", "Let me pin a list to the top of Today"),
                     report("r3", "review", "done", "Fast and calm, thank you"),
                     report("r4", "bug", "duplicate", "Sync stops after a night offline"),
                     report("r5", "complaint", "rejected", "Too many hints")};
    const QString path = QStringLiteral("GET /api/v1/me/feedback");
    if (state == QLatin1String("loaded"))
        workspace.service().answer(path, 200, json({{"items", items}}));
    else if (state == QLatin1String("empty"))
        workspace.service().answer(path, 200, R"({"items":[]})");
    else
        workspace.service().answer(path, 503, "");
    return new FeedbackScreens(workspace.data(), FeedbackScreens::Root::list, QStringLiteral("/profile/feedback"));
}

// A report with its reward, screenshots and replies; and one by a link
// that is no longer there.
QWidget* detail(GalleryWorkspace& workspace, const QString& state)
{
    // This state returns early with nothing but the 404 answered. The id in the path and the one
    // given to the view must be the same.
    if (state == QLatin1String("missing")) {
        workspace.service().answer(QStringLiteral("GET /api/v1/me/feedback/gone"), 404,
                                   R"({"error":{"code":"not_found","message":"Not found"}})");
        return new FeedbackDetailView(workspace.data(), QStringLiteral("gone"));
    }
    QJsonObject shown = report("r1", "bug", "accepted", "The calendar forgets the week I was looking at when I come back to it.");
    // The ids here are part of the file paths answered below. Image bytes are set for f1 and f2;
    // f3 is listed without an answer for its path.
    shown.insert("files", QJsonArray{QJsonObject{{"id", "f1"}, {"name", "a.jpg"}, {"mime", "image/jpeg"}, {"size", 1}},
                                     QJsonObject{{"id", "f2"}, {"name", "b.jpg"}, {"mime", "image/jpeg"}, {"size", 1}},
                                     QJsonObject{{"id", "f3"}, {"name", "c.jpg"}, {"mime", "image/jpeg"}, {"size", 1}}});
    // One reply from each side, in the order of their times, so both looks of a reply are in the
    // picture.
    shown.insert("replies", QJsonArray{QJsonObject{{"id", "p1"}, {"from", "team"}, {"text", "Thanks! Which view were you in: week or month?"},
                                                   {"createdAt", "2026-03-02T10:00:00Z"}},
                                       QJsonObject{{"id", "p2"}, {"from", "author"}, {"text", "Week view, after opening a task."},
                                                   {"createdAt", "2026-03-02T10:20:00Z"}}});
    shown.insert("reward", QJsonObject{{"amount", 20}, {"at", "2026-03-03T08:00:00Z"}});
    // The path repeats the id given to report(), and the view is opened with the same r1.
    workspace.service().answer(QStringLiteral("GET /api/v1/me/feedback/r1"), 200, json(shown));
    workspace.service().answer(QStringLiteral("GET /api/v1/me/feedback/r1/files/f1"), 200, screenshot(QColor(0x3F, 0x7D, 0x5A)));
    workspace.service().answer(QStringLiteral("GET /api/v1/me/feedback/r1/files/f2"), 200, screenshot(QColor(0x7A, 0x5C, 0xA8)));
    return new FeedbackDetailView(workspace.data(), QStringLiteral("r1"));
}

// A new report: empty; written with screenshots and refused for today; sent.
QWidget* compose(GalleryWorkspace& workspace, const QString& state)
{
    // The status and the body are picked by the same test and must change together: 429 goes with
    // the error code, 200 with the stored report. In the empty state the answer is set but this
    // builder sends nothing.
    workspace.service().answer(QStringLiteral("POST /api/v1/me/feedback"),
                               state == QLatin1String("refused") ? 429 : 200,
                               state == QLatin1String("refused")
                                   ? R"({"error":{"code":"feedback_daily_limit","message":"Enough"}})"
                                   : json(report("r9", "idea", "new", "Let me pin a list to the top of Today")));
    auto* screens = new FeedbackScreens(workspace.data(), FeedbackScreens::Root::compose, QStringLiteral("/profile"));
    // The cast relies on Root::compose making a FeedbackComposeView the root page. Another root
    // would make it null, and the lines after the empty state use the view.
    auto* view = qobject_cast<FeedbackComposeView*>(screens->rootPage());
    if (state == QLatin1String("empty"))
        return screens;
    // Kind, text and screenshots have to be in place before send(). The text goes in through the
    // field, as if typed, while the other two are set on the model.
    view->model().setKind(Components::Schemas::FeedbackKind::idea);
    view->textField()->setPlainText(QStringLiteral("Let me pin a list to the top of Today"));
    // The inner screenshot() is the drawing helper above; the outer one is the app's own rule for
    // an attached picture. Its result is dereferenced directly, so the drawn image must stay one
    // the rule accepts.
    view->model().setShots({*FeedbackRules::screenshot(screenshot(QColor(0x3F, 0x7D, 0x5A))),
                            *FeedbackRules::screenshot(screenshot(QColor(0xC0, 0x6A, 0x3A)))});
    // Sent before the screens are returned, so that the picture shows the refusal or the thanks
    // and not the filled form.
    runTask(view->model().send());
    return screens;
}

// The size belongs to the screen and not to the state: both states of the detail share a height of
// 820, which the loaded report needs for its files and replies.
const bool registered = [] {
    Gallery::add({QStringLiteral("feedback-list"), {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("failed")},
                  QSize(560, 560), list});
    Gallery::add({QStringLiteral("feedback-detail"), {QStringLiteral("loaded"), QStringLiteral("missing")}, QSize(560, 820),
                  detail});
    Gallery::add({QStringLiteral("feedback-compose"), {QStringLiteral("empty"), QStringLiteral("refused"), QStringLiteral("sent")},
                  QSize(560, 720), compose});
    return true;
}();

}  // namespace feedback_pages_screens
