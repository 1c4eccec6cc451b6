#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <functional>

// A flat button of a widget's face: a filled rounded shape with a label,
// that runs one action (record an intent, open a link). A failed action
// keeps the face as it was and says why in a tooltip.
class WidgetButton : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        QColor text;
        int radius = 12;
        int padX = 12;
        int padY = 7;
        QFont font;
        Qt::Alignment align = Qt::AlignCenter;
    };

    WidgetButton(const QString& text, const Look& look, std::function<void()> action, QWidget* parent = nullptr);

    // Runs the action as a press does; false when it failed.
    bool trigger();
    // The whole label, which a narrow button shows cut with an ellipsis.
    const QString& fullText() const { return fullText_; }

    // Narrower than its label when the row is short of room; the label is
    // then cut.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int labelWidth(const QString& label) const;

    Look look_;
    std::function<void()> action_;
    QString fullText_;
    int padX_ = 0;
};
