#pragma once

#include <QtWidgets/QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

// One choice out of a few, shown side by side on a soft track: the chosen
// segment is raised onto the surface, the others read as muted text. Each
// segment is a checkable push button with the object name it was given, so
// that tests find and click it. A click chooses its segment and clears the
// others; none is chosen until setCurrent or a click chooses one.
class ZazorSegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit ZazorSegmentedControl(QWidget* parent = nullptr);

    QPushButton* addSegment(const QString& objectName, const QString& text = {});
    QPushButton* segment(int index) const;
    int count() const;

    // The chosen segment's index, -1 for none.
    int current() const;
    // Chooses a segment (-1: none) without signalling.
    void setCurrent(int index);

Q_SIGNALS:
    // A segment was clicked (also when it was already chosen).
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
    QButtonGroup* group_;
};
