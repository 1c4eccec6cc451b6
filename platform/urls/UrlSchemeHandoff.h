#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// Brings addresses of the application's URL schemes to the running program.
// The desktop starts the program with the address as its argument (its
// desktop entry declares the schemes); when a program is already running,
// the new one hands the address over through a local socket that only this
// user can reach, and ends.
class UrlSchemeHandoff : public QObject {
    Q_OBJECT
public:
    // `schemes` are the schemes taken (lower case); anything else is dropped.
    explicit UrlSchemeHandoff(QStringList schemes, QString socketName = defaultSocketName(),
                              QObject* parent = nullptr);
    ~UrlSchemeHandoff() override;

    // Starts taking addresses from later starts of the program. False when
    // the socket cannot be made.
    bool listen();

    // From a later start: hands `url` to the running program. False when no
    // program listens, or it did not take the address within `timeout`.
    static bool send(const QUrl& url, const QString& socketName = defaultSocketName(),
                     std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // In the user's runtime folder.
    static QString defaultSocketName();

Q_SIGNALS:
    void received(const QUrl& url);

private:
    void read(QLocalSocket* socket);

    QStringList schemes_;
    QString socketName_;
    QLocalServer* server_ = nullptr;
};
