/*
 * Turns saved tab words into the tabs on screen: order() reads the words, available() leaves out
 * tabs that are switched off, and presented() and phone() make sure the selected tab is shown. The
 * functions keep no state and return new lists.
 */
#include "ZazorKit/routes/AppTab.h"

QString AppTab::rawValue() const
{
    return toRaw(value_);
}

std::optional<AppTab> AppTab::fromRaw(const QString& word)
{
    // The leading :: reaches the free template, which the member of the same name hides.
    const std::optional<Value> value = ::fromRaw<Value>(word);
    return value ? std::optional<AppTab>(*value) : std::nullopt;
}

QList<AppTab> AppTab::allCases()
{
    return {today, calendar, ai, spaces, talk, finance};
}

QList<AppTab> AppTab::defaults()
{
    return {today, calendar, ai, spaces, talk};
}

QList<AppTab> AppTab::order(const std::optional<QStringList>& navigation)
{
    if (!navigation)
        return defaults();
    QList<AppTab> tabs;
    for (const QString& word : *navigation) {
        // "circles" is the older word of the spaces tab in saved orders.
        const std::optional<AppTab> tab = word == QLatin1String("circles") ? std::optional<AppTab>(spaces) : fromRaw(word);
        // Unknown words are skipped and a repeated tab keeps its first place: "circles", "talk",
        // "spaces" gives spaces, talk.
        if (tab && !tabs.contains(*tab))
            tabs.append(*tab);
    }
    // A saved order without a known word gives today alone, not the defaults.
    if (tabs.isEmpty())
        tabs.append(today);
    return tabs;
}

QList<AppTab> AppTab::available(const QList<AppTab>& tabs, bool talkEnabled, bool financeEnabled)
{
    QList<AppTab> shown;
    for (const AppTab tab : tabs) {
        if ((tab == talk && !talkEnabled) || (tab == finance && !financeEnabled))
            continue;
        shown.append(tab);
    }
    if (shown.isEmpty())
        shown.append(today);
    return shown;
}

QList<AppTab> AppTab::presented(const QList<AppTab>& visible, AppTab selected)
{
    QList<AppTab> tabs = visible;
    if (!tabs.contains(selected))
        tabs.append(selected);
    return tabs;
}

QList<AppTab> AppTab::phone(const QList<AppTab>& tabs, AppTab selected)
{
    QList<AppTab> shown = tabs.mid(0, phoneLimit);
    if (shown.contains(selected))
        return shown;
    // In a full row the selected tab takes the last place: finance replaces talk after today,
    // calendar, ai, spaces.
    if (shown.size() == phoneLimit)
        shown.last() = selected;
    else
        shown.append(selected);
    return shown;
}

std::optional<AppTab> AppTab::neighbour(Direction direction, const QList<AppTab>& in) const
{
    const qsizetype index = in.indexOf(*this);
    if (index < 0)
        return std::nullopt;
    const qsizetype next = direction == Direction::forward ? index + 1 : index - 1;
    if (next < 0 || next >= in.size())
        return std::nullopt;
    return in.at(next);
}
