#pragma once

#include "DozudOru/feedback/FeedbackRules.h"
#include "api/schema/Schemas/Feedback.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class AppData;

// A report being written: its kind, its text and up to five screenshots
// (picked files, each read and re-encoded as JPEG), then its sending. The
// report is created first, then the screenshots are added one by one; a
// screenshot the service refuses is skipped. Once sent, the report is kept
// and the sent-handler hears of it once.
class FeedbackComposeModel : public QObject {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;
    using Kind = Components::Schemas::FeedbackKind;
    // What the context says of where the report was written, asked when it is sent.
    using Where = std::function<FeedbackRules::Where()>;

    FeedbackComposeModel(AppData& data, QString path, std::function<void(const Feedback&)> onSent,
                         QObject* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QStringList& picked() const { return picked_; }
    // Adds picked files (at most five in all) and reads them again.
    void pick(const QStringList& paths);
    const QList<QByteArray>& shots() const { return shots_; }
    void removeShot(int index);
    // Screenshots from bytes already read (the gallery, tests).
    void setShots(const QList<QByteArray>& jpegs);
    bool isSending() const { return isSending_; }
    const std::optional<QString>& failure() const { return failure_; }
    const std::optional<Feedback>& sent() const { return sent_; }
    const QString& path() const { return path_; }
    bool canSend() const;

    void setWhere(Where where) { where_ = std::move(where); }
    FeedbackRules::Where where() const;

    QCoro::Task<> send();

Q_SIGNALS:
    void changed();

private:
    void loadShots();

    QPointer<AppData> data_;
    QString path_;
    std::function<void(const Feedback&)> onSent_;
    Where where_;
    Kind kind_ = Kind::bug;
    QString text_;
    QStringList picked_;
    QList<QByteArray> shots_;
    bool isSending_ = false;
    std::optional<QString> failure_;
    std::optional<Feedback> sent_;
};
