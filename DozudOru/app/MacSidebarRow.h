#pragma once

#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

// One row of the sidebar: a symbol, a title on one line and, when it has
// one above zero, a count at the trailing edge. Selectable rows show their
// selection; button rows act when pressed.
class MacSidebarRow : public QAbstractButton {
    Q_OBJECT
public:
    MacSidebarRow(const QString& objectName, const QString& title, const QString& symbol, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    void setSymbol(const QString& symbol);
    std::optional<qint64> count() const { return count_; }
    // None or 0 shows no number.
    void setCount(std::optional<qint64> count);
    // The number as drawn (empty when none is drawn).
    QString countText() const;

    // The width that shows the whole title beside its symbol and count.
    int neededWidth() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A text shaped on one line in a font as this row's painter sets it:
    // the width the layout asks for and the paint that draws it come from
    // one shaping, the most of what a row's text costs, and a sidebar of
    // many islands has dozens of titles and counts.
    struct Shaped {
        QFont font;
        std::shared_ptr<QTextLayout> layout;
        int width = 0;
    };
    Shaped shape(const QString& text, const QFont& font) const;
    // Draws `shaped` where drawing its text in `rect`, centred on its
    // height and at `alignment`'s side, draws it; false when the
    // painter's font is another.
    static bool draw(QPainter& painter, const Shaped& shaped, const QRectF& rect, Qt::Alignment alignment);
    // The title shaped once per title and font.
    const Shaped& shapedTitle(const QFont& font) const;
    int titleWidth(const QFont& font) const;

    QString title_;
    QString symbol_;
    std::optional<qint64> count_;
    mutable std::optional<Shaped> shaped_;
    // The width asked by every layout pass of the sidebar, and the count's
    // that every paint sets the title beside, for the interface's font, the
    // count and the formatting language they were measured with.
    struct Needed {
        QFont font;
        std::optional<qint64> number;
        QString language;
        QString count;
        Shaped countShaped;
        int countWidth = 0;
        int width = 0;
    };
    mutable std::optional<Needed> neededWidth_;
    // Measured when the title, the count, the interface's font or language,
    // or the desktop's locale changed.
    const Needed& needed() const;
};
