#pragma once

#include "DozudOru/items/ClockEditor.h"

#include <QtCore/QPointer>
#include <QtCore/QTime>
#include <QtWidgets/QPushButton>

#include <functional>
#include <optional>

// Edits one time of day of an item card ("from", "to", a slot's start or
// end): shows the clock text, such as 09:30, on a small tinted plate, or a
// dash without a value; pressing it opens a ClockEditor under it. It knows
// nothing of items: it hands the chosen clock text (or none when cleared)
// to its owner, which decides, and shows whatever value it is given next.
class ClockButton : public QPushButton {
    Q_OBJECT
public:
    using Commit = std::function<void(const std::optional<QString>&)>;

    ClockButton(QString title, std::optional<QString> value, bool clearable, Commit onCommit,
                QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const std::optional<QString>& value() const { return value_; }
    void setValue(const std::optional<QString>& value);
    bool clearable() const { return clearable_; }
    // The value, or the em dash without one.
    QString shownValue() const;

    // Opens the editor at the value's time (09:00 without a readable one).
    void openEditor();
    // The open editor; none when closed.
    ClockEditor* editor() const { return editor_ && editor_->isVisible() ? editor_.data() : nullptr; }

    // The time the editor opens at for a value.
    static QTime draftTime(const std::optional<QString>& value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString title_;
    std::optional<QString> value_;
    bool clearable_;
    Commit onCommit_;
    QPointer<ClockEditor> editor_;
};
