#pragma once

#include "api/records/WireWords.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One of the main window's tabs, with the rules that turn the user's saved tab
// order into the tabs shown. A tab converts to and from its enumerator, so
// `AppTab tab = AppTab::today;` and `switch (tab)` read as with a plain enum.
class AppTab {
public:
    enum Value { today, calendar, ai, spaces, talk, finance };
    enum class Direction { forward, back };

    constexpr AppTab(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // The tab's word in storage and on the wire.
    QString rawValue() const;
    // The tab of exactly that word; none for anything else ("circles" included).
    static std::optional<AppTab> fromRaw(const QString& word);

    // The six tabs in declaration order.
    static QList<AppTab> allCases();
    // The tabs of a fresh install: all but finance.
    static QList<AppTab> defaults();
    // The most tabs the compact layout shows.
    static constexpr int phoneLimit = 5;

    // The tabs in the user's saved order; none gives the defaults.
    static QList<AppTab> order(const std::optional<QStringList>& navigation);
    // The tabs that the account's switches allow, order kept; never empty.
    static QList<AppTab> available(const QList<AppTab>& tabs, bool talkEnabled, bool financeEnabled);
    // The wide layout's tabs: the visible ones, plus the selected one at the end.
    static QList<AppTab> presented(const QList<AppTab>& visible, AppTab selected);
    // The compact layout's tabs: at most five, the selected one always among them.
    static QList<AppTab> phone(const QList<AppTab>& tabs, AppTab selected);

    // The tab one place later or earlier in `in`; none at either end or when
    // this tab is not in the list.
    std::optional<AppTab> neighbour(Direction direction, const QList<AppTab>& in) const;

private:
    Value value_;
};

constexpr std::array<std::pair<AppTab::Value, const char*>, 6> wireWords(AppTab::Value)
{
    return {{{AppTab::today, "today"},
             {AppTab::calendar, "calendar"},
             {AppTab::ai, "ai"},
             {AppTab::spaces, "spaces"},
             {AppTab::talk, "talk"},
             {AppTab::finance, "finance"}}};
}

inline size_t qHash(AppTab tab, size_t seed = 0) noexcept
{
    return qHash(int(AppTab::Value(tab)), seed);
}
