#pragma once

#include <QtWidgets/QLabel>

// A one-line label for titles: given less room than its text needs, it
// ends the text with an ellipsis rather than running under its neighbours,
// and its tooltip then shows the whole text. text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Whether the text is cut at the current width.
    bool isElided() const;
    // The text as drawn at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
