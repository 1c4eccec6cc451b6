#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <memory>

// A Unix stream socket at a path of the file system that takes one line a
// connection: a sender connects, writes its line and closes. It is plain
// system calls and the event loop's socket notifiers, so that the start that
// claims it maps no network library. A relative name is taken in the
// system's temporary folder. Main thread only (send() on any thread).
class LineSocket : public QObject {
    Q_OBJECT
public:
    // `longest` bytes of a line at most, its end included: a connection
    // that sends more before a line's end is closed, its bytes dropped.
    explicit LineSocket(qsizetype longest, QObject* parent = nullptr);
    // Closes the socket and removes its file.
    ~LineSocket() override;

    // Listens at `name`. With `userOnly`, the socket file has no rights for
    // others from its first moment: it is made in a private folder beside
    // it and moved into place. False, with errorString(), when it cannot.
    bool listen(const QString& name, bool userOnly);
    bool isListening() const;
    QString errorString() const;

    // Sends `line` and its end to the socket at `name`. False when nothing
    // listens there or the line is not taken within `timeout`.
    static bool send(const QString& name, const QByteArray& line, std::chrono::milliseconds timeout);
    // Removes a socket file left at `name`.
    static void remove(const QString& name);
    // Where `name` is on the file system.
    static QString pathOf(const QString& name);

Q_SIGNALS:
    // A line without its end.
    void lineReceived(const QByteArray& line);

private:
    struct State;
    void accept();
    void read(int descriptor);

    std::unique_ptr<State> state_;
};
