#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The parameter files of the world's art: sections in brackets, each a list
// of "key value value…" lines kept in file order. Lines that start with "#"
// are comments (colour texts never start a line).
struct BlockFile {
    struct Entry {
        QString key;
        QStringList values;
        int line = 0;
    };

    struct Section {
        QString name;
        QList<Entry> entries;
        int line = 0;

        // The values of the first entry with this key, or none.
        const Entry* find(const QString& key) const;
        QList<Entry> all(const QString& key) const;
        QString text(const QString& key, const QString& fallback = {}) const;
    };

    QString file;
    QList<Section> sections;

    const Section* section(const QString& name) const;

    // Lines before the first section are refused, so that nothing is read
    // under a wrong name.
    static BlockFile parse(const QString& file, const QString& text, QStringList& errors);
};
