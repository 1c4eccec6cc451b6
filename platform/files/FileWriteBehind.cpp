#include "platform/files/FileWriteBehind.h"

#include "platform/async/WorkerThreads.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QSaveFile>
#include <QtCore/QWaitCondition>

#include <optional>

namespace file_write_behind {

// What a file is to become: what `work` makes of it, or its contents, or
// gone.
struct Change {
    std::function<void()> work;
    std::function<QByteArray()> contents;
    bool removes = false;
};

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

void apply(const QString& path, const Change& change)
{
    if (change.work) {
        change.work();
        return;
    }
    if (change.removes) {
        QFile::remove(path);
        return;
    }
    const QByteArray bytes = change.contents();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

// The turn of the file at `path`: its newest change, then the next file's.
void take(const QString& path)
{
    Queue& shared = queue();
    std::optional<Change> change;
    {
        QMutexLocker lock(&shared.mutex);
        if (const auto found = shared.waiting.find(path); found != shared.waiting.end()) {
            change = std::move(*found);
            shared.waiting.erase(found);
        }
    }
    if (change)
        apply(path, *change);
    QMutexLocker lock(&shared.mutex);
    if (--shared.outstanding == 0)
        shared.settled.wakeAll();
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
    worker().start([path] { take(path); });
}

}  // namespace file_write_behind

void FileWriteBehind::save(const QString& path, std::function<QByteArray()> contents)
{
    file_write_behind::ask(path, {{}, std::move(contents), false});
}

void FileWriteBehind::remove(const QString& path)
{
    file_write_behind::ask(path, {{}, {}, true});
}

void FileWriteBehind::change(const QString& path, std::function<void()> work)
{
    file_write_behind::ask(path, {std::move(work), {}, false});
}

void FileWriteBehind::settle()
{
    file_write_behind::Queue& shared = file_write_behind::queue();
    QMutexLocker lock(&shared.mutex);
    while (shared.outstanding > 0)
        shared.settled.wait(&shared.mutex);
}
