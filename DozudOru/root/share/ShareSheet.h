#pragma once

#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The sheet that offers one file or link: its name and the desktop's
// stand-ins for a share control: "Save as…" puts a copy of a file wherever
// the user picks, "Copy link" puts a web address on the clipboard. Done,
// which Escape presses too, closes it.
class ShareSheet : public QWidget {
    Q_OBJECT
public:
    using Dismiss = std::function<void()>;

    // Without a dismiss action, Done closes the sheet that holds the view.
    explicit ShareSheet(const QUrl& url, Dismiss dismiss = {}, QWidget* parent = nullptr);

    const QUrl& url() const { return url_; }
    // The name shown: the last component of the address.
    QString fileName() const;

    // Copies the file to `target`, replacing a file there only once the
    // copy is whole. False when it cannot; the file that was there stays.
    bool saveCopy(const QString& target) const;
    // Saves a copy to `target` and says so when that failed.
    bool saveTo(const QString& target);
    // Puts the address on the clipboard; only for what is not a file.
    void copyLink();

private:
    void done();
    void chooseAndSave();

    QUrl url_;
    Dismiss dismiss_;
    QLabel* copied_ = nullptr;
    QLabel* failed_ = nullptr;
};
