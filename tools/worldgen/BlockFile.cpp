/*
 * Parses bracketed sections of "key value…" lines into lists that keep their order, and looks
 * things up in them by linear search. Line numbers are stored from 1 so that later users can point
 * to the source line.
 */
#include "tools/worldgen/BlockFile.h"

// The pointer leads into the entries list, so it is valid just as long as the section lives and
// its list is unchanged. With repeated keys the first one counts.
const BlockFile::Entry* BlockFile::Section::find(const QString& key) const
{
    for (const Entry& entry : entries) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

QList<BlockFile::Entry> BlockFile::Section::all(const QString& key) const
{
    QList<Entry> found;
    for (const Entry& entry : entries) {
        if (entry.key == key) {
            found.append(entry);
        }
    }
    return found;
}

QString BlockFile::Section::text(const QString& key, const QString& fallback) const
{
    const Entry* entry = find(key);
    // A key without values is treated like a missing key and gives the fallback.
    return entry && !entry->values.isEmpty() ? entry->values.join(u' ') : fallback;
}

const BlockFile::Section* BlockFile::section(const QString& name) const
{
    for (const Section& s : sections) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

BlockFile BlockFile::parse(const QString& file, const QString& text, QStringList& errors)
{
    BlockFile result;
    result.file = file;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            // The shortest accepted header has one character between the brackets, so "[]" is
            // refused.
            if (!line.endsWith(u']') || line.size() < 3) {
                errors.append(QStringLiteral("%1:%2: unclosed section name").arg(file).arg(i + 1));
                continue;
            }
            result.sections.append(Section{line.mid(1, line.size() - 2).trimmed(), {}, i + 1});
            continue;
        }
        if (result.sections.isEmpty()) {
            errors.append(QStringLiteral("%1:%2: a value before the first section").arg(file).arg(i + 1));
            continue;
        }
        // Runs of blanks count as one, so "spot  a   12" gives the key "spot" and the values "a"
        // and "12".
        QStringList words = line.simplified().split(u' ');
        const QString key = words.takeFirst();
        result.sections.last().entries.append(Entry{key, words, i + 1});
    }
    return result;
}
