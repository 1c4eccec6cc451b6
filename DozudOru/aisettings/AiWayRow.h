#pragma once

#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>

#include <optional>

// A way of answering in the AI settings: a ring (thick in the accent while
// the way answers now), the title with a hint of two lines at most, and a
// chip at the trailing edge (filled while current). Checked while its
// details are shown. The whole row takes the click.
class AiWayRow : public QAbstractButton {
    Q_OBJECT
public:
    AiWayRow(const QString& name, const QString& title, const QString& hint, const std::optional<QString>& chip,
             bool current, QWidget* parent = nullptr);

    bool isCurrent() const { return current_; }
    QString chipText() const { return chip_.value_or(QString()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool current_;
    std::optional<QString> chip_;
    QWidget* chipView_ = nullptr;
};
