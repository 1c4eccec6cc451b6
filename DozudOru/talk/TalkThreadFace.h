#pragma once

#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// What one row of the chat list shows of a thread: its picture, title,
// marks, time, preview line and unread count.
struct TalkThreadFace {
    enum class Picture { saved, look, contact, badge };

    Picture picture = Picture::badge;
    QString title;
    bool muted = false;
    bool pinned = false;
    QString time;
    QString preview;
    // The preview tells of a call in progress (drawn in the success colour).
    bool previewIsCall = false;
    QString unread;

    // `me` is the signed-in user; `now` and `locale` decide the time text.
    static TalkThreadFace of(const Components::Schemas::TalkThread& thread, const QString& me, const QDateTime& now,
                             const QLocale& locale);
    // Hour and minute on the day of `now`, else the day and the abbreviated month.
    static QString timeText(const QDateTime& at, const QDateTime& now, const QLocale& locale);
    // The preview of the last message with the author's prefix.
    static QString messageLine(const Components::Schemas::TalkThread& thread, const QString& me);
};
