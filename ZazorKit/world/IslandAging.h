#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

struct Item;

// How far an island has aged: the longer a dated task stays undone past its
// due date, the further the island wilts, gathers dust, grows weeds and
// finally cobwebs.
namespace IslandAging {

enum class Stage { fresh = 0, wilt = 1, dust = 2, weeds = 3, webs = 4 };

// The stage's own name: "fresh", "wilt", "dust", "weeds", "webs".
QString key(Stage stage);
// The stage of a raw value from 0 to 4, else none.
std::optional<Stage> stageFromRaw(int raw);

// The age in days at which each stage begins.
struct Thresholds {
    int wilt = 2;
    int dust = 7;
    int weeds = 14;
    int webs = 30;

    Thresholds() = default;
    Thresholds(int wilt, int dust, int weeds, int webs) : wilt(wilt), dust(dust), weeds(weeds), webs(webs) {}
    // From the stored text: exactly four decimal numbers separated by
    // commas (empty pieces dropped, pieces that are not numbers dropped);
    // anything else gives the defaults.
    explicit Thresholds(const QString& raw);
    // The four numbers joined by commas, without blanks.
    QString raw() const;

    bool operator==(const Thresholds&) const = default;
};

// The highest stage whose threshold the age reaches, checked from webs
// down, so thresholds out of order still give one answer.
Stage stage(int age, const Thresholds& thresholds);

// The open items whose missed due dates count (a repeat rule that skips a
// missed occurrence forgives it) and lie before now, oldest first.
QList<Item> overdue(const QList<Item>& items, const QDateTime& now);
// Whole days from the earliest such due date to now; 0 when there is none.
int age(const QList<Item>& items, const QDateTime& now);
// The same over (open, due) pairs.
struct Due {
    bool open = false;
    std::optional<QDateTime> due;
};
int age(const QList<Due>& dues, const QDateTime& now);
// The age of each island's items, in the order of `spaceIds`, from one
// pass over all items.
QList<int> ages(const QList<Item>& items, const QStringList& spaceIds, const QDateTime& now);

// 60 fixed pseudo-random triples in [0, 1) that place and weigh the marks
// of decay, the same in every frame and on every device.
struct Speck {
    double a = 0, b = 0, c = 0;
};
const QList<Speck>& dustSpecks();

} // namespace IslandAging
