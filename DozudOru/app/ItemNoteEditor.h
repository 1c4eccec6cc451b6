#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <functional>

class QTextEdit;
class QToolButton;

// The note field of the item card: four formatting buttons (bold, italic,
// bulleted and numbered list) over a rich-text view. The note stays in its
// stored Markdown-like form: the view shows it converted and every change
// is written back converted, without reloading the view, so typing never
// moves the insertion point. A change of the text from outside reloads it.
class ItemNoteEditor : public QWidget {
    Q_OBJECT
public:
    // The formatting commands act on the text view through this; once the
    // view is gone they do nothing.
    class EditorState {
    public:
        QPointer<QTextEdit> view;

        void toggleBold();
        void toggleItalic();
        void toggleList(bool numbered);

    private:
        void toggle(bool bold);
    };

    explicit ItemNoteEditor(QWidget* parent = nullptr);

    QString text() const { return source_; }
    // From outside: reloads the view when it differs from what it shows.
    void setText(const QString& text);
    bool isFocused() const { return focused_; }
    // True gives the view the keyboard focus; false leaves it where it is.
    void setFocused(bool focused);

    EditorState& editor() { return editor_; }
    QTextEdit* textView() const { return editor_.view; }

    // A channel for problem texts; the desktop editor never uses it.
    std::function<void(const QString&)> onIssue;

Q_SIGNALS:
    // The stored form after every change made in the view.
    void textChanged(const QString& text);
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const QString& text);
    void onViewChanged();
    QToolButton* button(const QString& objectName, const QString& symbol, const QString& tip,
                        std::function<void()> action);

    EditorState editor_;
    // The view as the object this filters, for comparing without a cast.
    QPointer<QObject> filtered_;
    // The stored text the view last showed or produced.
    QString source_;
    bool loading_ = false;
    bool focused_ = false;
};
