#pragma once

#include "design-system/ui/CachedPicture.h"

#include <QtGui/QFont>
#include <QtWidgets/QLabel>

#include <memory>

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

    // Over a moving scene the label is repainted with every frame of it:
    // keeping the drawn text as a picture spares shaping it each time. The
    // picture is drawn again when the text, font, colour, size, pixel ratio
    // or scheme change.
    void setKeepsPicture(bool keeps);
    // How many times the kept picture was drawn (0 without one).
    int pictureDraws() const { return picture_ ? picture_->draws() : 0; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawText(QPainter& painter) const;

    // What the kept picture shows besides its size, ratio and colour,
    // compared at each paint (cheaper than describing it as text).
    struct Shown {
        QString text;
        QFont font;
        int alignment = 0;
        int direction = 0;
        bool enabled = true;
        int scheme = 0;
        QRect area;
        bool operator==(const Shown&) const = default;
    };
    std::unique_ptr<CachedPicture> picture_;
    Shown shown_;
    quint64 shownKey_ = 0;
};
