#pragma once

#include <QtWidgets/QPlainTextEdit>

// A one-paragraph text field that wraps its text and grows to show every
// line, so that a long title takes several lines rather than scrolling
// out of sight. Return does not break the line: it goes to the field's
// window, as it does from a line edit; Tab moves on.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit GrowingTextField(const QString& text = {}, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
