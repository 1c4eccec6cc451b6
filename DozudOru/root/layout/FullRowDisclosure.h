#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class SpringValue;

// A collapsible section whose whole header row (a chevron and the label,
// at least 30 points high) toggles it; a click anywhere in the row counts,
// its empty right part included. While collapsed the content is hidden and
// out of the focus chain. A click on the header opens or closes the content
// on a spring (its height and opacity); setExpanded changes it at once. The
// header row takes `headerID` as its object name, or none.
class FullRowDisclosure : public QWidget {
    Q_OBJECT
public:
    FullRowDisclosure(const QString& label, QWidget* content, std::optional<QString> headerID = std::nullopt,
                      QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QAbstractButton* header() const { return header_; }
    QWidget* content() const { return content_; }
    // A muted footnote at the header row's trailing edge, saying what is inside.
    void setHint(const QString& hint);
    // The label's font, and a symbol before it in the label's size.
    void setLabelFont(const QFont& font);
    void setSymbol(const QString& symbol);

    // "chevron.down" while expanded, "chevron.forward" while collapsed.
    static QString chevron(bool expanded);

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    void change(bool expanded, bool animate);
    // Draws the content where the spring stands; once it lands the content
    // is back at its own height, or out of the layout when collapsed.
    void followMotion();
    void refresh();

    QAbstractButton* header_;
    QLabel* chevron_;
    QLabel* text_;
    QLabel* symbol_ = nullptr;
    QString symbolName_;
    QLabel* hint_ = nullptr;
    QWidget* content_;
    bool expanded_ = false;
    SpringValue* motion_ = nullptr;
    // The content's height when open, taken as a toggle starts.
    int fullHeight_ = 0;
};
