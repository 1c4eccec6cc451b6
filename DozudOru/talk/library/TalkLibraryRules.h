#pragma once

#include "api/schema/Schemas/TalkFile.h"
#include "api/schema/Schemas/TalkMediaCategory.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

// What the chat library shows of the messages it loaded, decided without
// widgets: which files of a message belong to a category, how they group
// by month, and the line under a card.
namespace TalkLibraryRules {

using Category = Components::Schemas::TalkMediaCategory;

// One shown file of one message.
struct Entry {
    Components::Schemas::TalkMessage message;
    Components::Schemas::TalkFile file;

    // The message id, ":" and the file id.
    QString id() const { return message.id + QLatin1Char(':') + file.id; }
};

struct Section {
    QString month;
    QList<Entry> files;
};

// Every category in the order of the chips.
QList<Category> categories();
// Photos and videos, and round videos, are tiles; the rest are cards.
bool isGrid(Category category);

// The entries of one message: images and videos of `files` for media,
// audio and documents for files, the voice payload's file for voice and
// round videos.
QList<Entry> entriesOf(const Components::Schemas::TalkMessage& message, Category category);
// The entries of every row in row order.
QList<Entry> entries(const QList<Components::Schemas::TalkMessage>& rows, Category category);
// Adjacent entries of the same month and year share a section; equal
// labels that are not adjacent make separate sections.
QList<Section> sections(const QList<Entry>& entries, const QLocale& locale = QLocale::system());
// The full month and the year as the desktop's locale writes them.
QString monthLabel(const QDateTime& when, const QLocale& locale = QLocale::system());
// The author, " · ", and the day, short month and time in the desktop's locale.
QString subtitle(const Components::Schemas::TalkMessage& message, const QLocale& locale = QLocale::system());

}  // namespace TalkLibraryRules
