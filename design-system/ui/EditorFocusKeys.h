#pragma once

#include <QtCore/QObject>

// Ctrl+Tab and Ctrl+Shift+Tab move the keyboard focus out of a text editor
// that takes Tab as text, to the next or the previous control, as the
// desktop's text views have them; Tab itself still types a tab there. Qt
// moves the focus on neither by itself, so without them a sheet whose text
// editor has the focus could not be left by the keyboard. On macOS the keys
// are Control's, which Qt reports as Meta there.
class EditorFocusKeys : public QObject {
public:
    // Watches the key presses of the whole application, so that no editor
    // is left out; called once the application object exists
    // (ZazorStyle::install does), and again it does nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
