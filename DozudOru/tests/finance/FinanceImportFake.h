/*
 * Scripts the finance import endpoints of a test service around one shared, mutable job. Installed
 * handlers read that job at request time, so a test that keeps the pointer can change its outcome
 * between calls and inspect what was received. Apply and run requests both go through the same
 * step function, and replies are built from the state that step leaves behind.
 */
#pragma once

#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <memory>

// One statement import at the fake service: an uploaded statement answers
// with its preview (a draft), applying it starts it running, each run
// request moves it one step on until it ends done, failed or cancelled; a
// cancellation ends it cancelled at any time. Uploads answer with an import
// error code when one is set; while `failing`, run requests fail.
namespace finance_import_fake {

struct Job {
    enum class End { done, failed, cancelled };
    QString id = QStringLiteral("im1");
    QString status = QStringLiteral("draft");
    qint64 rows = 30;
    qint64 processed = 0;
    qint64 steps = 3;
    // Takes effect only on the step that brings processed up to rows; until then the status stays
    // running.
    End end = End::done;
    // "import_too_large", "import_format" or empty for none.
    QString uploadError;
    bool failing = false;
    // Counts run requests, including those answered with 503.
    int runs = 0;
    QList<QByteArray> applied;

    QByteArray json() const
    {
        // Created and review stay 0 until the status is done, so a failed or cancelled job reports
        // its processed rows but nothing created.
        const bool done = status == u"done";
        const QJsonObject object{{"id", id},
                                 {"source", "monefy"},
                                 {"fileName", "Monefy.Data.2026.csv"},
                                 {"status", status},
                                 {"rows", rows},
                                 {"processed", processed},
                                 {"created", done ? processed : 0},
                                 {"skipped", 0},
                                 {"review", done ? 2 : 0},
                                 {"errors", 0},
                                 {"createdAt", "2026-03-05T10:00:00.000Z"},
                                 {"version", 1}};
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    // One step of the service's work.
    void advance()
    {
        // Leaving draft uses up a whole step without processing rows. With the defaults, apply
        // gives running at 0, then three runs give 10, 20 and 30, the last one ending the job.
        if (status == u"draft") {
            status = QStringLiteral("running");
            return;
        }
        if (status != u"running")
            return;
        // The division is integral and the sum is capped at rows: 31 rows in 3 steps go 10, 20,
        // 30, 31, taking four runs. Steps must not be zero, nor exceed a positive row count, or
        // processed would not move.
        processed = std::min(rows, processed + rows / steps);
        if (processed >= rows)
            status = end == End::done     ? QStringLiteral("done")
                     : end == End::failed ? QStringLiteral("failed")
                                          : QStringLiteral("cancelled");
    }

    QByteArray previewJson() const { return finance_fixtures::importPreviewJson(json()); }
};

inline void install(app_data_fixture::ScriptedService& service, std::shared_ptr<Job> job)
{
    using Response = ZazorClient::Response;
    service.routes.insert(QStringLiteral("GET /api/v1/finance/imports"), [job](const ZazorClient::Request&) {
        return Response{200, R"({"items":[)" + job->json() + "]}"};
    });
    // The id becomes part of the route keys here, so set it before installing; later changes show
    // in the replies but not in the paths.
    service.routes.insert(QStringLiteral("GET /api/v1/finance/imports/") + job->id,
                          [job](const ZazorClient::Request&) { return Response{200, job->json()}; });
    service.routes.insert(QStringLiteral("POST /api/v1/finance/imports/") + job->id + QStringLiteral("/apply"),
                          [job](const ZazorClient::Request& request) {
                              // A request without a body is recorded as an empty entry, keeping
                              // one entry per apply request in order.
                              job->applied.append(request.body.value_or(QByteArray()));
                              job->advance();
                              return Response{200, job->json()};
                          });
    service.routes.insert(QStringLiteral("POST /api/v1/finance/imports/") + job->id + QStringLiteral("/run"),
                          [job](const ZazorClient::Request&) {
                              ++job->runs;
                              // A failing run leaves status and progress untouched, so clearing
                              // the flag lets the next run continue from the same row.
                              if (job->failing)
                                  return Response{503, "{}"};
                              job->advance();
                              return Response{200, job->json()};
                          });
    service.routes.insert(QStringLiteral("POST /api/v1/finance/imports/") + job->id + QStringLiteral("/cancel"),
                          [job](const ZazorClient::Request&) {
                              // Overwrites whatever status the job has and keeps processed; later
                              // steps then change nothing.
                              job->status = QStringLiteral("cancelled");
                              return Response{200, job->json()};
                          });
    service.routes.insert(QStringLiteral("POST /api/v1/finance/imports"), [job](const ZazorClient::Request&) {
        if (job->uploadError.isEmpty())
            return Response{200, job->previewJson()};
        const int status = job->uploadError == u"import_too_large" ? 413 : 422;
        // The code is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        return Response{status, R"({"error":{"code":")" + job->uploadError.toUtf8() + R"(","message":"no"}})"};
    });
}

}  // namespace finance_import_fake
