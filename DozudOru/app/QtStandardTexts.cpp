/*
 * Answers Qt's lookups of a few button labels from the L10n catalogue, through a translator
 * installed on the application object. A lookup must match both context and source text in a fixed
 * table. The entries hold functions rather than strings, so the text is asked for at each lookup.
 */
#include "DozudOru/app/QtStandardTexts.h"

#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <cstring>

namespace qt_standard_texts {

struct Text {
    const char* context;
    const char* source;
    QString (*text)();
};

// Qt's contexts and source texts as its own code names them: the platform
// theme's for every standard button, the file dialog's for its accept
// button.
const Text texts[] = {
    {"QPlatformTheme", "OK", &L10n::Desktop::ok},
    {"QPlatformTheme", "Cancel", &L10n::Common::cancel},
    {"QPlatformTheme", "Close", &L10n::Desktop::close},
    {"QPlatformTheme", "Save", &L10n::Common::save},
    {"QPlatformTheme", "Open", &L10n::Desktop::open},
    {"QFileDialog", "&Open", &L10n::Desktop::open},
    {"QFileDialog", "&Save", &L10n::Common::save},
};

}  // namespace qt_standard_texts

void QtStandardTexts::install()
{
    static QPointer<QtStandardTexts> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || !app || QThread::currentThread() != app->thread())
        return;
    // The application is the parent and deletes the translator; the guarded pointer then turns
    // null, so a later application object can get its own.
    installed = new QtStandardTexts(app);
    QCoreApplication::installTranslator(installed);
}

QString QtStandardTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    for (const qt_standard_texts::Text& entry : qt_standard_texts::texts) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0)
            return entry.text();
    }
    // A null string lets Qt go on to its other translators and at last the source text.
    return {};
}
