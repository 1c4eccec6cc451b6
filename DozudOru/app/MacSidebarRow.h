#pragma once

#include <QtGui/QFont>
#include <QtWidgets/QAbstractButton>

#include <optional>
#include <utility>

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
    // Has the font database look up the fonts that stand in for the
    // counts' own, on the calling thread (a worker's); what it finds serves
    // every thread.
    static void lookUpCountFallbacks();
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The title's width on one line in `font`, measured once per title and font.
    int titleWidth(const QFont& font) const;

    QString title_;
    QString symbol_;
    std::optional<qint64> count_;
    mutable std::optional<std::pair<QString, int>> titleWidth_;
    // The width asked by every layout pass of the sidebar, and the count's
    // that every paint sets the title beside, for the interface's font and
    // the count's text they were measured with.
    struct Needed {
        QFont font;
        QString count;
        int countWidth = 0;
        int width = 0;
    };
    mutable std::optional<Needed> neededWidth_;
    // Measured when the title, the count's text or the interface's font changed.
    const Needed& needed() const;
};
