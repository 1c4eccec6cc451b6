#pragma once

#include "DozudOru/calls/chatai/TalkAiModelPicker.h"
#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "api/schema/Schemas/PersonalTalkAiSettings.h"
#include "api/schema/Schemas/TalkAiModelChoice.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

// The signed-in user's own text and audio models for chats whose AI
// source is personal. The pickers work on labels ("provider / model"; the
// empty label is "Default"); Save turns each back into a choice (none when
// the label is not offered any more, which clears that slot), raises the
// chats revision, waits for the caller's reload and then closes.
class TalkPersonalAiModel : public QObject {
    Q_OBJECT
public:
    using Reload = std::function<QCoro::Task<>()>;

    TalkPersonalAiModel(TalkAiSession session, Components::Schemas::PersonalTalkAiSettings initial,
                        QList<Components::Schemas::TalkAiModelChoice> choices, Reload reload,
                        QObject* parent = nullptr);

    static QString label(const Components::Schemas::TalkAiModelChoice& choice);

    const QString& text() const { return text_; }
    const QString& voice() const { return voice_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    QList<TalkAiModelPicker::Row> rows(bool speech) const;
    // The offered choice behind a label, for the text or the audio slot.
    std::optional<Components::Schemas::PersonalTalkAiChoice> choice(const QString& label, bool speech) const;

    void setText(const QString& label);
    void setVoice(const QString& label);
    Components::Schemas::PersonalTalkAiSettings settings() const;
    void save();

Q_SIGNALS:
    void changed();
    void finished();

private:
    static QCoro::Task<> run(QPointer<TalkPersonalAiModel> self, ZazorClient client, TalkAiSession session,
                             Components::Schemas::PersonalTalkAiSettings settings, Reload reload);

    TalkAiSession session_;
    QList<Components::Schemas::TalkAiModelChoice> choices_;
    Reload reload_;
    QString text_;
    QString voice_;
    bool busy_ = false;
    bool failed_ = false;
};
