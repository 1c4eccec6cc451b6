#pragma once

#include "design-system/DynamicColor.h"

#include <QtWidgets/QPlainTextEdit>

#include <optional>

// A one-paragraph text field that wraps its text and grows downward to show
// every line, never scrolling, so that a long title takes several lines
// rather than running out of sight. Return does not break the line: it is
// told (returnPressed) to an owner that listens, else it goes on to the
// field's window, as it does from a line edit (the default button). Tab moves
// on. A line feed that arrives otherwise (pasted) stays in the text for the
// owner to decide on, unless pasted lines are joined. textEdited reports the
// user's edits only, not setText.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextField(QWidget* parent = nullptr);
    explicit GrowingTextField(const QString& text, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the text, the cursor at its end, without textEdited.
    void setText(const QString& text);
    // The hint shown while the field is empty, which screen readers also
    // read as the field's description (as they do a line edit's).
    void setHint(const QString& hint);
    // Pasted lines join into the one paragraph, each line feed a space.
    void setJoinsPastedLines(bool joins) { joinsPastedLines_ = joins; }
    // How many lines the text takes at the current width.
    int lineCount() const;
    // A solid line through the text of every line, in a colour of its own
    // (a font's strike-out takes the text's colour), resolved for the
    // appearance each time it is drawn; none when empty.
    void setStrikeLine(std::optional<DynamicColor> colour);
    const std::optional<DynamicColor>& strikeLine() const { return strikeLine_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void textEdited(const QString& text);
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The height the lines take, laid out at the current width.
    qreal linesHeight() const;

    bool settingText_ = false;
    bool joinsPastedLines_ = false;
    std::optional<DynamicColor> strikeLine_;
};
