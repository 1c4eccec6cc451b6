#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <utility>

class QTextLayout;

// The first line of an activity row: who, in semibold, then what they
// completed, wrapped onto two lines at most; a longer text ends the second
// line with an ellipsis. The text is laid out for its own width when it is
// painted and measured once per width a layout asks about (a long column
// asks each row at every pass over it).
class TodayActivityTitle final : public QWidget {
public:
    // `text` begins with `name`, the part drawn in semibold.
    TodayActivityTitle(const QString& text, qsizetype nameLength, QWidget* parent = nullptr);

    static constexpr int maxLines = 2;

    const QString& text() const { return text_; }
    // The lines as drawn at the current width, joined by line feeds.
    QString shownText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The text as it shows at a width: laid out on at most two lines, the
    // second cut with an ellipsis where the whole does not fit.
    struct Laid {
        std::shared_ptr<QTextLayout> layout;
        int lines = 0;
        int height = 0;
    };
    Laid layOut(int width) const;
    Laid layOut(const QString& text, qsizetype boldLength, int width) const;
    const Laid& laidAtWidth() const;

    QString text_;
    qsizetype nameLength_;
    mutable std::optional<std::pair<int, Laid>> drawn_;
    mutable QList<std::pair<int, int>> heights_;
};
