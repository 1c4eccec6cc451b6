#pragma once

#include "design-system/ui/ShownTogether.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <any>
#include <chrono>
#include <functional>

// The sections of a column, kept across its refreshes: each pass places the
// sections to show in their order, and a section is built again only when
// the value it shows differs from the one it was built from (or, with an
// update, is handed the new value in place); a section of a value that
// never changes (a card that follows the application itself) is built once
// and outlives every pass that places it. A section a pass does not place
// goes.
class TodaySlots {
public:
    explicit TodaySlots(QVBoxLayout* column) : column_(column) {}

    // Starts a pass. With a budget, the pass builds no new section once
    // that much time went since it began and it built one: those wait for
    // a later pass (complete() tells), and the sections already built keep
    // their place.
    void begin(std::chrono::milliseconds budget = {})
    {
        placed_.clear();
        budget_ = budget;
        leftOut_ = false;
        built_ = false;
        began_.start();
    }
    // What the pass may spend building, none when it builds all it places.
    std::chrono::milliseconds budget() const { return budget_; }
    // Whether the last pass built every section it was asked to place.
    bool complete() const { return !leftOut_; }
    // Places the section `key` next, showing `value`; none (and not placed)
    // when it is new and the pass's budget is spent.
    template <class T, class Widget>
    Widget* place(const QString& key, const T& value, const std::function<Widget*()>& build,
                  const std::function<void(Widget&, const T&)>& update = {})
    {
        Slot& slot = slots_[key];
        auto* widget = qobject_cast<Widget*>(slot.widget.data());
        const T* shown = std::any_cast<T>(&slot.value);
        if (!widget || !shown || !(*shown == value)) {
            if (widget && update) {
                update(*widget, value);
                // After forget() the same value paints in another language
                // or appearance.
                if (!shown)
                    widget->update();
            } else if (!widget && overBudget()) {
                leftOut_ = true;
                return nullptr;
            } else {
                delete slot.widget.data();
                built_ = true;
                widget = build();
                slot.widget = widget;
                // The sections a pass builds show together on the turn
                // after, with one layout of the column.
                ShownTogether::add(column_->parentWidget(), widget);
            }
            slot.value = value;
        }
        placed_.append(key);
        return widget;
    }
    // Puts the placed sections in their order at the top of the column and
    // takes away the others.
    void end();
    // Every section is built again (or handed its value again and
    // repainted) on the next pass: texts of another language, colours of
    // another appearance.
    void forget();

private:
    // Each pass builds one new section at least, so that passes move on.
    bool overBudget() const { return budget_.count() > 0 && built_ && began_.elapsed() >= budget_.count(); }

    struct Slot {
        QPointer<QWidget> widget;
        std::any value;
    };
    QVBoxLayout* column_;
    QHash<QString, Slot> slots_;
    QStringList placed_;
    std::chrono::milliseconds budget_{0};
    QElapsedTimer began_;
    bool leftOut_ = false;
    bool built_ = false;
};
