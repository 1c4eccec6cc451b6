#include "DozudOru/feedback/FeedbackComposeModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/feedback/FeedbackText.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QFile>

FeedbackComposeModel::FeedbackComposeModel(AppData& data, QString path, std::function<void(const Feedback&)> onSent,
                                           QObject* parent)
    : QObject(parent), data_(&data), path_(std::move(path)), onSent_(std::move(onSent))
{
}

void FeedbackComposeModel::setKind(Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    Q_EMIT changed();
}

void FeedbackComposeModel::setText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Q_EMIT changed();
}

bool FeedbackComposeModel::canSend() const
{
    return !sent_ && FeedbackRules::canSend(text_, isSending_);
}

void FeedbackComposeModel::pick(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (picked_.size() >= FeedbackRules::maxShots)
            break;
        picked_.append(path);
    }
    loadShots();
}

// One JPEG per picked file that reads and decodes, in pick order; the rest
// get no thumbnail and are not sent. A file is decoded from where it lies,
// never read whole: a large one costs no more than its picture's pixels,
// which the decoding limit bounds.
void FeedbackComposeModel::loadShots()
{
    QList<QByteArray> shots;
    for (const QString& path : std::as_const(picked_)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<QByteArray> jpeg = FeedbackRules::screenshot(file))
            shots.append(*jpeg);
    }
    shots_ = shots;
    Q_EMIT changed();
}

void FeedbackComposeModel::removeShot(int index)
{
    if (index < 0 || index >= shots_.size())
        return;
    shots_.removeAt(index);
    if (index < picked_.size()) {
        picked_.removeAt(index);
        loadShots();
        return;
    }
    Q_EMIT changed();
}

void FeedbackComposeModel::setShots(const QList<QByteArray>& jpegs)
{
    shots_ = jpegs;
    Q_EMIT changed();
}

FeedbackRules::Where FeedbackComposeModel::where() const
{
    FeedbackRules::Where where = where_ ? where_() : FeedbackRules::Where{};
    where.path = path_;
    if (where.version.isEmpty())
        where.version = AppEnvironment::buildVersion();
    if (!where.build)
        where.build = AppEnvironment::buildNumber();
    if (where.machine.isEmpty())
        where.machine = FeedbackRules::machineName();
    if (where.system.isEmpty())
        where.system = FeedbackRules::systemName();
    if (where.locale.isEmpty())
        where.locale = L10n::locale();
    return where;
}

QCoro::Task<> FeedbackComposeModel::send()
{
    if (!canSend() || !data_)
        co_return;
    isSending_ = true;
    failure_.reset();
    Q_EMIT changed();
    // The send finishes even when the screen goes meanwhile: it holds its own
    // client, screenshots and handler.
    const QPointer<FeedbackComposeModel> self(this);
    const ZazorClient client = data_->client();
    // Kept for a screen gone before the report is made.
    const QList<QByteArray> early = shots_;
    const auto onSent = onSent_;
    std::optional<Feedback> report;
    try {
        report = co_await client.createFeedback(kind_, text_.trimmed(), FeedbackRules::context(where()));
    } catch (const std::exception& failure) {
        if (self) {
            failure_ = FeedbackText::message(failure);
            isSending_ = false;
            Q_EMIT self->changed();
        }
        co_return;
    }
    // The screenshots as they stand now: those picked or removed while the
    // report was being made count.
    const QList<QByteArray> shots = self ? self->shots_ : early;
    for (const QByteArray& jpeg : shots) {
        try {
            report = co_await client.addFeedbackFile(report->id, jpeg);
        } catch (const std::exception&) {
            // A screenshot the service refuses is left out; the report stands.
        }
    }
    if (self) {
        sent_ = report;
        isSending_ = false;
    }
    if (onSent)
        onSent(*report);
    if (self)
        Q_EMIT self->changed();
}
