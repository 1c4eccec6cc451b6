#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The recordings of the voice inbox on disk, one WAV file per take named by
// its id. A take is written here before it is sent anywhere and removed only
// once its text is safe in the queue, so an upload that fails or is cut off
// never loses what was said.
class VoiceRecordings {
public:
    explicit VoiceRecordings(QString folder);

    // The account's folder under the application's data folder.
    static QString folderFor(const QString& accountId);

    const QString& folder() const { return folder_; }
    // Writes atomically; false when the file cannot be written.
    bool write(QUuid id, const QByteArray& wav) const;
    std::optional<QByteArray> read(QUuid id) const;
    // Removes the take and its kept copy, if any: nothing refers to either
    // any more.
    void remove(QUuid id) const;
    // Removes the take only: its kept copy now belongs to whoever it was
    // handed to.
    void release(QUuid id) const;
    // Copies a take into the "kept" folder beside the takes, where whoever
    // it is handed to owns it; answers the copy's path, or none when it
    // cannot be written. The take itself stays until it is removed.
    std::optional<QString> keep(QUuid id, const QByteArray& wav) const;
    // Removes the "kept" folder of every account. Called once at start: a
    // copy is handed over within one run, so whatever is left there belongs
    // to nobody.
    static void clearKeptCopies();
    // Takes still waiting for their text, oldest first. A file whose name is
    // not a take's is set aside under the ending ".unreadable" and logged.
    QList<QUuid> pending() const;

private:
    QString path(QUuid id) const;
    QString keptPath(QUuid id) const;

    QString folder_;
};
