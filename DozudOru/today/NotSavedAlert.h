#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class AppData;

// The alert that tells the user a change failed to save, following the
// application's notice. It offers to copy the text of the dropped change
// (the application's recovered text) and holds that text itself: once
// offered, the text stays until the user copies it or dismisses the alert,
// even when the notice is cleared or the recovered text replaced meanwhile
// (a second dropped text is added below the first). Without such a text the
// alert simply follows the notice.
class NotSavedAlert : public QObject {
    Q_OBJECT
public:
    explicit NotSavedAlert(AppData& data, QObject* parent = nullptr);

    bool isShown() const { return shown_; }
    const QString& message() const { return message_; }
    const std::optional<QString>& unsavedText() const { return unsavedText_; }

    // Shows a notice, adding the text it offers to copy, if any.
    void take(const QString& notice, const std::optional<QString>& unsaved);
    // Puts the unsaved text on the clipboard, as plain text, and closes.
    void copyUnsaved();
    // "Got it", or the alert closed by the user.
    void dismiss();

Q_SIGNALS:
    void changed();

private:
    void follow();
    void close();

    QPointer<AppData> data_;
    bool shown_ = false;
    QString message_;
    std::optional<QString> unsavedText_;
};
