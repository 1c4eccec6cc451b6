#pragma once

#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The sheet that offers one file: its name, the desktop's stand-in for a
// share control (saving a copy wherever the user picks) and Done, which
// Escape presses too.
class ShareSheet : public QWidget {
    Q_OBJECT
public:
    using Dismiss = std::function<void()>;

    // Without a dismiss action, Done closes the sheet that holds the view.
    explicit ShareSheet(const QUrl& url, Dismiss dismiss = {}, QWidget* parent = nullptr);

    const QUrl& url() const { return url_; }
    // The name shown: the last component of the address.
    QString fileName() const;

    // Copies the file to `target`, replacing a file there. False when it
    // cannot.
    bool saveCopy(const QString& target) const;

private:
    void done();
    void chooseAndSave();

    QUrl url_;
    Dismiss dismiss_;
};
