#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace editor_focus_keys_test {

// In a text editor that takes Tab, between two buttons, Tab types a tab and
// Ctrl+Tab leaves for the next control, Ctrl+Shift+Tab (as the keyboard or
// a test sends it) for the one before, typing nothing.
TEST(EditorFocusKeys, CtrlTabLeavesATextEditorThatTakesTab)
{
    const std::function<QWidget*()> editors[] = {
        [] { return new QPlainTextEdit; },
        [] { return new QTextEdit; },
    };
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Whether the focus goes to the button after the editor.
        bool next;
    } const keys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, true},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& make : editors) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"));
        QWidget* editor = make();
        auto* after = new QPushButton(QStringLiteral("After"));
        layout->addWidget(before);
        layout->addWidget(editor);
        layout->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        SCOPED_TRACE(editor->metaObject()->className());
        const auto text = [editor] {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
                return plain->toPlainText();
            return static_cast<QTextEdit*>(editor)->toPlainText();
        };

        editor->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(text(), QStringLiteral("\t"));
        EXPECT_TRUE(editor->hasFocus());
        for (const Key& key : keys) {
            SCOPED_TRACE(QKeySequence(key.key | key.modifiers).toString().toStdString());
            editor->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(editor, key.key, key.modifiers);
            EXPECT_TRUE((key.next ? after : before)->hasFocus());
            EXPECT_EQ(text(), QStringLiteral("\t"));
        }
    }
}

} // namespace editor_focus_keys_test
