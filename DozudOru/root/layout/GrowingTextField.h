#pragma once

#include <QtWidgets/QPlainTextEdit>

// A frameless one-paragraph text field that wraps its text and grows
// downward to show all of it, never scrolling. Return submits (returnPressed)
// instead of breaking the line; a line feed that arrives otherwise (pasted)
// stays in the text for the owner to decide on. textEdited reports the
// user's edits only, not setText.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextField(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the text, the cursor at its end, without textEdited.
    void setText(const QString& text);
    // The hint shown while the field is empty, which screen readers also
    // read as the field's description (as they do a line edit's).
    void setHint(const QString& hint);
    // How many lines the text takes at the current width.
    int lineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void textEdited(const QString& text);
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height the lines take, laid out at the current width.
    qreal linesHeight() const;

    bool settingText_ = false;
};
