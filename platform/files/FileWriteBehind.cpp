#include "platform/files/FileWriteBehind.h"

#include "platform/async/WorkerThreads.h"
#include "platform/files/PrivateFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QWaitCondition>

namespace file_write_behind {

// What makes a file what it is to become.
using Change = std::function<void()>;

struct Queue {
    QMutex mutex;
    QWaitCondition settled;
    // The change of each file whose turn has not come yet.
    QHash<QString, Change> waiting;
    // Turns started and not done.
    int outstanding = 0;
};

// Never destroyed: a writer's owner may settle from a static's destructor.
Queue& queue()
{
    static Queue* shared = new Queue;
    return *shared;
}

QThreadPool& worker()
{
    static SerialPool pool(QStringLiteral("app.zazor.files"));
    return pool;
}

Q_LOGGING_CATEGORY(logFiles, "app.zazor.client.files")

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file stays as it was; its owner asks again with its next change.
    if (const std::optional<FileFailure> failure = PrivateFile::save(path, bytes))
        qCWarning(logFiles) << "not saved:" << path << failure->message();
}

// A turn is done: those who settle wait for the last.
void finishTurn()
{
    Queue& shared = queue();
    QMutexLocker lock(&shared.mutex);
    if (--shared.outstanding == 0)
        shared.settled.wakeAll();
}

// The turn of the file at `path`: its newest change, then the next file's.
void take(const QString& path)
{
    Queue& shared = queue();
    Change change;
    {
        QMutexLocker lock(&shared.mutex);
        if (const auto found = shared.waiting.find(path); found != shared.waiting.end()) {
            change = std::move(*found);
            shared.waiting.erase(found);
        }
    }
    if (change)
        change();
    finishTurn();
}

void ask(const QString& path, Change change)
{
    Queue& shared = queue();
    {
        QMutexLocker lock(&shared.mutex);
        const bool hasTurn = shared.waiting.contains(path);
        shared.waiting.insert(path, std::move(change));
        if (hasTurn)
            return;
        ++shared.outstanding;
    }
    // A save can wait a turn of the window's: the disk's answers would
    // otherwise wake the worker ahead of the window's thread as it draws.
    worker().start([path] {
        WorkerThreads::yieldToWindow();
        take(path);
    });
}

}  // namespace file_write_behind

void FileWriteBehind::save(const QString& path, std::function<QByteArray()> contents)
{
    file_write_behind::ask(path, [path, contents = std::move(contents)] { file_write_behind::write(path, contents()); });
}

void FileWriteBehind::remove(const QString& path)
{
    file_write_behind::ask(path, [path] { QFile::remove(path); });
}

void FileWriteBehind::change(const QString& path, std::function<void()> work)
{
    file_write_behind::ask(path, std::move(work));
}

void FileWriteBehind::settle()
{
    file_write_behind::Queue& shared = file_write_behind::queue();
    QMutexLocker lock(&shared.mutex);
    while (shared.outstanding > 0)
        shared.settled.wait(&shared.mutex);
}

void FileWriteBehind::readAfterSaves(QObject* context, std::function<std::function<void()>()> read)
{
    file_write_behind::Queue& shared = file_write_behind::queue();
    {
        QMutexLocker lock(&shared.mutex);
        ++shared.outstanding;
    }
    // The worker takes its turns in the order they were asked, so this one
    // comes after every turn asked so far. The pointer is only read on the
    // main thread, where the context lives.
    file_write_behind::worker().start([context = QPointer<QObject>(context), read = std::move(read)] {
        WorkerThreads::yieldToWindow();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [context, done = read()] {
                if (context)
                    done();
            },
            Qt::QueuedConnection);
        file_write_behind::finishTurn();
    });
}
