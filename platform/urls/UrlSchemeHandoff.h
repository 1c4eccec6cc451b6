#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <chrono>
#include <optional>

class LineSocket;

// Keeps the program to one running instance per user and brings it what
// later starts were asked to open. The first start listens on a local
// socket that only this user can reach; a later start hands its address of
// the application's URL schemes (the desktop starts the program with one
// as its argument, its desktop entry declares the schemes), or just a
// request to come forward, to the running program and ends.
class UrlSchemeHandoff : public QObject {
    Q_OBJECT
public:
    // What a start's claim on the socket came to.
    enum class Claim {
        // No program was running: this one listens.
        listening,
        // A running program took the address or the request to come forward.
        handedOver,
        // No program took it and the socket cannot be made.
        failed,
    };

    // `schemes` are the schemes taken (lower case); anything else is dropped.
    explicit UrlSchemeHandoff(QStringList schemes, QString socketName = defaultSocketName(),
                              QObject* parent = nullptr);
    ~UrlSchemeHandoff() override;

    // A start's one decision, made by one start at a time: hands `address`
    // (none: the request to come forward) to a running program, or, when
    // none answers, takes the socket over (a socket file left by a program
    // that ended answers no connection) and listens.
    Claim claim(const std::optional<QUrl>& address);

    // From a later start: hands `url` to the running program. False when no
    // program listens, or it did not take the address within `timeout`.
    static bool send(const QUrl& url, const QString& socketName = defaultSocketName(),
                     std::chrono::milliseconds timeout = std::chrono::seconds(2));
    // The same for a command of this user's own command line, which the
    // running program tells apart from an address that the desktop handed
    // a start (from a web page, say) and receives as commandReceived.
    static bool sendCommand(const QUrl& url, const QString& socketName = defaultSocketName(),
                            std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // In the user's runtime folder.
    static QString defaultSocketName();

Q_SIGNALS:
    void received(const QUrl& url);
    // An address sent with sendCommand.
    void commandReceived(const QUrl& url);
    // A later start without an address: the program is to come forward.
    void showRequested();

private:
    bool listen();
    void take(const QByteArray& line);
    static bool deliver(const QByteArray& line, const QString& socketName, std::chrono::milliseconds timeout);

    QStringList schemes_;
    QString socketName_;
    LineSocket* server_ = nullptr;
};
