/*
 * Switches the interface language through AppPreferences and checks the labels that Qt's message
 * box and button box then give their standard buttons. One preferences object serves all three
 * languages in turn, and the boxes are built after each switch, so labels of boxes already open
 * are not covered.
 */
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/itemcard/CardConfirmation.h"

#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qt_standard_texts_test {

// Qt's own standard buttons read in the interface language the
// preferences set, Kazakh included, for which Qt has no texts at all.
TEST(QtStandardTexts, StandardButtonsReadInTheInterfaceLanguage)
{
    // Declared before the settings so that it is destroyed after them: QSettings may still write
    // its file in its destructor.
    const TempDir dir;
    QSettings defaults(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    ManualClock clock;
    AppPreferences preferences(defaults, clock);
    struct Case {
        const char* language;
        const char* cancel;
        const char* ok;
        const char* open;
        const char* save;
        const char* close;
    };
    const Case cases[] = {
        {"ru", "Отмена", "ОК", "Открыть", "Сохранить", "Закрыть"},
        {"kk", "Бас тарту", "Жарайды", "Ашу", "Сақтау", "Жабу"},
        {"en", "Cancel", "OK", "Open", "Save", "Close"},
    };
    // Outlives the question of each case, which is built on it and deleted at the end of its turn.
    QWidget anchor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        preferences.setLocaleChoice(QString::fromLatin1(c.language), std::nullopt);
        // A confirmation as the screens build it.
        const std::unique_ptr<QMessageBox> question(CardConfirmation::ask(
            &anchor, QStringLiteral("question"), QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("a"), [] {}));
        // The expected labels are UTF-8 and need fromUtf8; fromLatin1, enough for the language
        // codes, would garble the Cyrillic ones.
        EXPECT_EQ(question->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        QMessageBox box;
        EXPECT_EQ(box.addButton(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(box.addButton(QMessageBox::Ok)->text(), QString::fromUtf8(c.ok));
        const QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Close);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QString::fromUtf8(c.open));
        EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QString::fromUtf8(c.save));
        EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QString::fromUtf8(c.close));
    }
}

}  // namespace qt_standard_texts_test
