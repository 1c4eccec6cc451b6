#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>

// One quick choice of an optional date row: its name, a short addition
// shown after it, the date it stood for when the list was built and,
// optionally, a way to work the date out again at the moment it is taken.
struct QuickOption {
    QString title;
    std::optional<QString> hint;
    QDateTime date;
    std::function<std::optional<QDateTime>()> resolve;

    // The menu text: the title, then " · " and the hint when there is one.
    QString text() const { return hint ? title + QStringLiteral(" · ") + *hint : title; }
    // The date to use now: resolve's answer when it has one, else `date`.
    std::optional<QDateTime> taken() const { return resolve ? resolve() : std::optional<QDateTime>(date); }
};
