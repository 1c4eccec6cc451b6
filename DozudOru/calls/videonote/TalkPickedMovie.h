#pragma once

#include <QtCore/QString>

#include <stdexcept>

// A movie the user picked for a chat, handed over as a private copy in the
// temporary folder ("talk-video-<uuid>.<extension>", "mov" without one), so
// that the chat owns and later deletes its own file, never the original.
struct TalkPickedMovie {
    QString path;

    struct CopyFailed : std::runtime_error {
        CopyFailed() : std::runtime_error("the picked movie could not be copied") {}
    };

    // Copies `picked`; throws CopyFailed when the copy cannot be made.
    static TalkPickedMovie import(const QString& picked);
    // The copy's name for a picked file's name.
    static QString copyName(const QString& pickedName, const QString& uuid);
};
