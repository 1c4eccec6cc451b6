#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/voice/DictateField.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"

#include "design-system/ZazorButton.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace dictate_field_test {

using app_data_fixture::AppDataAccountTest;

class DictateFieldActivityTest : public AppDataAccountTest {
protected:
    QStringList heard;

    std::unique_ptr<QLineEdit> field()
    {
        auto made = std::make_unique<QLineEdit>();
        made->setObjectName(QStringLiteral("field"));
        new DictateField(
            made.get(), *data, [this](const QString& text) { heard.append(QStringLiteral("text ") + text); },
            [this](bool shows) { heard.append(shows ? QStringLiteral("showing") : QStringLiteral("gone")); });
        return made;
    }
    static QDialog* sheet()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()
                && dialog->findChild<VoiceCaptureSheet*>())
                return dialog;
        }
        return nullptr;
    }
};

// A field that leaves the screen says so once, whether it was hidden or
// destroyed while shown; one never shown says nothing.
TEST_F(DictateFieldActivityTest, LeavingTheScreenTellsTheOwnerOnce)
{
    {
        auto shown = field();
        shown->show();
        shown->hide();
        shown->show();
    }
    EXPECT_EQ(heard, (QStringList{QStringLiteral("gone"), QStringLiteral("gone")}));
    heard.clear();
    field().reset();
    EXPECT_TRUE(heard.isEmpty());
}

// The sheet opened and closed without its text: the owner hears it show
// and go, and gets no text.
TEST_F(DictateFieldActivityTest, ClosingTheSheetUnusedHandsNothingOver)
{
    auto shown = field();
    shown->show();
    auto* microphone = shown->findChild<QAction*>(QStringLiteral("field.dictate"));
    ASSERT_NE(microphone, nullptr);
    microphone->trigger();
    settle();
    EXPECT_EQ(heard, QStringList{QStringLiteral("showing")});
    QDialog* dialog = sheet();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    settle();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("showing"), QStringLiteral("gone")}));
}

// Text typed into the sheet after "Type it instead" reaches the field's
// owner with Continue, and the sheet goes. Tab in the text types a tab, as
// in a text editor, and Ctrl+Tab goes on to the sheet's next button.
TEST_F(DictateFieldActivityTest, ContinueHandsTheTypedTextOver)
{
    auto shown = field();
    shown->show();
    shown->findChild<QAction*>(QStringLiteral("field.dictate"))->trigger();
    settle();
    QDialog* dialog = sheet();
    ASSERT_NE(dialog, nullptr);
    auto* capture = dialog->findChild<VoiceCaptureSheet*>();
    // Whatever this computer's microphone did, the text is typed in the
    // sheet's field.
    if (capture->model()->phase() == VoiceCaptureModel::Phase::recording)
        QTest::mouseClick(capture->pauseButton(), Qt::LeftButton);
    QApplication::setActiveWindow(dialog);
    capture->editor()->clear();
    capture->editor()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(capture->editor(), Qt::Key_Tab);
    EXPECT_EQ(capture->editor()->toPlainText(), QStringLiteral("\t"));
    QTest::keyClick(capture->editor(), Qt::Key_Tab, Qt::ControlModifier);
    auto* next = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    EXPECT_TRUE(next && capture->isAncestorOf(next));
    capture->editor()->setPlainText(QStringLiteral("  call mum\n"));
    QTest::mouseClick(capture->useButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("showing"), QStringLiteral("text call mum"), QStringLiteral("gone")}));
    EXPECT_EQ(sheet(), nullptr);
}

}  // namespace dictate_field_test
