#pragma once

#include "ZazorKit/voice/SpeechTranscript.h"
#include "platform/async/SharedOutcome.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>

class Clock;
class SpeechRecognizer;

// Recognises a take on this computer while it records. The samples come in
// as the microphone gives them; the running segment is recognised again each
// time another second of it has arrived (its text the transcript's current
// segment), and closed at a pause once it is long enough, or at its longest
// (its final text committed), so that a long take never waits for one long
// recognition at its end. One recognition runs at a time, off the window's
// thread; finish() recognises what is left and answers the whole text.
class LiveRecognition : public QObject {
    Q_OBJECT
public:
    // Why recognition broke off before any word was heard.
    enum class Failure { unavailable, assetsMissing };

    struct Timing {
        // Audio between two recognitions of the running segment.
        int partialMs = 1000;
        // A segment closes at the first pause after this much of it...
        int segmentMs = 8000;
        // ...and at its quietest moment once it is this long.
        int longestMs = 14000;
        // The end of a take waits this long at most for the final text of
        // its last segment.
        int lastTextMs = 1500;
    };

    // `clock` times the wait for the last text; none, the system's.
    LiveRecognition(std::shared_ptr<SpeechRecognizer> recognizer, QString locale, Timing timing,
                    Clock* clock = nullptr, QObject* parent = nullptr);
    LiveRecognition(std::shared_ptr<SpeechRecognizer> recognizer, QString locale, QObject* parent = nullptr);
    ~LiveRecognition() override;

    // 16-bit mono samples at 16 kHz, appended to the take.
    void append(const QByteArray& pcm);
    // Ends the take: answers the transcript once the last segment's final
    // text is in, or what was heard by then when that takes longer than
    // `Timing::lastTextMs` and at most a stretch between two hearings
    // (`Timing::partialMs`) is unheard (empty after a failure or a cancel).
    QCoro::Task<QString> finish();
    // Drops the take: a recognition that runs stops, nothing more is heard.
    void cancel();

    const QString& text() const { return transcript_.text(); }
    const std::optional<Failure>& failure() const { return failure_; }
    bool isRecognizing() const { return running_; }

Q_SIGNALS:
    // The transcript changed.
    void changed();
    // Recognition broke off without a word (failure() says why).
    void failed();
    // Every segment is final after finish().
    void finished();

private:
    void schedule();
    // Where the running segment closes now, if it does: a byte offset.
    std::optional<qsizetype> cut() const;
    QCoro::Task<> recognize(qsizetype end, bool final);
    // Lets finish() answer with what was heard once its wait is long enough.
    QCoro::Task<> stopWaiting(SharedOutcome<bool> ended);
    void done(bool final, qsizetype end);

    std::shared_ptr<SpeechRecognizer> recognizer_;
    QString locale_;
    Timing timing_;
    Clock& clock_;
    SpeechTranscript transcript_;
    QByteArray pcm_;
    // The running segment starts here; recognised up to `heardTo_`.
    qsizetype segmentStart_ = 0;
    qsizetype heardTo_ = 0;
    bool running_ = false;
    bool ending_ = false;
    bool over_ = false;
    std::optional<Failure> failure_;
};
