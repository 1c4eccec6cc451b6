/*
 * Splits a code at hyphens and underscores and lower-cases the first non-empty piece: "_RU" gives
 * "ru".
 */
#include "l10n/engine/LanguageSubtag.h"

#include <QtCore/QRegularExpression>

QString primaryLanguageSubtag(const QString& code)
{
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    const QStringList pieces = code.split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first().toLower();
}
