#pragma once

#include "ZazorKit/exchange/WidgetCapture.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <exception>
#include <optional>

// "Добавить дело": saves a task typed or spoken elsewhere without opening
// the application and without the network or the database: the task waits
// as a capture in the widget exchange file until the application's next
// sync turns it into an item. The texts are in the language the
// application last wrote the snapshot in; the running application's own
// language and override texts are never touched.
class AddItemIntent {
public:
    static inline const QString title = QStringLiteral("Добавить дело");
    static inline const QString textTitle = QStringLiteral("Дело");
    static inline const QString textPrompt = QStringLiteral("Что добавить в Номек?");

    // The system asks for the text again, with this dialog.
    class NeedsValue : public std::exception {
    public:
        explicit NeedsValue(QString dialog) : dialog_(std::move(dialog)), what_(dialog_.toUtf8()) {}
        const QString& dialog() const { return dialog_; }
        const char* what() const noexcept override { return what_.constData(); }

    private:
        QString dialog_;
        QByteArray what_;
    };

    struct Result {
        // What came of it: the capture waits for the application, the
        // application was never opened with an account (or signed out),
        // or the capture could not be written (nor the snapshot read: the
        // dialog then says what failed on the device).
        enum class Outcome { saved, openFirst, failed };

        QString dialog;
        // The capture written, on success.
        std::optional<WidgetCapture> capture;
        Outcome outcome = Outcome::failed;
    };

    QString text;

    // Throws NeedsValue for an empty text or one longer than an item's
    // title may be. `now` is the moment of the capture.
    Result perform(const QDateTime& now) const;
    // Asks the running application (when it has set its handler) to sync,
    // which turns the capture into an item; does not wait.
    static void handOver();
};
