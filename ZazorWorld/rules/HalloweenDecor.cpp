/*
 * Cuts letter grids into horizontal colour runs, decides by calendar day whether the decor shows,
 * and computes two floating positions from a scene time. The four shapes go through runsOf on
 * their first call and stay in function-local statics, so later calls return a reference to the
 * same list without parsing again.
 */
#include "ZazorWorld/rules/HalloweenDecor.h"

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QHash>

#include <cmath>

namespace HalloweenDecor {

bool shown(const QDateTime& date, bool enabled, const Calendar& calendar)
{
    if (!enabled)
        return false;
    const QDate day = calendar.date(date);
    // The end of October and the first of November need separate tests because the range crosses a
    // month.
    return (day.month() == 10 && day.day() > 29) || (day.month() == 11 && day.day() == 1);
}

QList<Run> runsOf(const QStringList& rows, const QHash<QChar, QString>& colors)
{
    QList<Run> runs;
    for (qsizetype y = 0; y < rows.size(); ++y) {
        const QString& row = rows.at(y);
        for (qsizetype x = 0; x < row.size();) {
            const QChar letter = row.at(x);
            // The row " ROOOROOOORR " gives R at x 1 width 1, O at 2 width 3, R at 5 width 1, O at
            // 6 width 4 and R at 10 width 2.
            qsizetype end = x + 1;
            while (end < row.size() && row.at(end) == letter)
                ++end;
            if (colors.contains(letter))
                runs.append({x, y, end - x, 1, colors.value(letter)});
            // Skips transparent stretches too; end is at least x + 1, so the loop ends.
            x = end;
        }
    }
    return runs;
}

const QList<Run>& pumpkin()
{
    static const QList<Run> runs = runsOf({"      GG     ", "     GG      ", "   RRRRRRR   ", " ROOOROOOORR ",
                                           "ROOOROOOOROOR", "RODDDOODDDOOR", "RODDDOODDDOOR", "ROOOOODOOOOOR",
                                           "RODODDDODODOR", " RODDDDDDDOR ", "  ROOOOOORR  ", "   RRRRRRR   "},
                                          {{'G', "#627344"}, {'R', "#a84624"}, {'O', "#e88335"}, {'D', "#542c24"}});
    return runs;
}

const QList<Run>& ghost()
{
    static const QList<Run> runs = runsOf({"   WWWW    ", "  WWWWWW   ", " WWWWWWWW  ", " WWPWWPWW  ", " WWPWWPWW  ",
                                           " WWWWWWWW  ", " WWWWPWWW  ", " WWWWWWWW  ", "WWWWWWWWWW ", "WW WW WW WW",
                                           " W  W  W  W"},
                                          {{'W', "#e6e5f5"}, {'P', "#665b8c"}});
    return runs;
}

const QList<Run>& skeleton()
{
    static const QList<Run> runs = runsOf({"   BBBB ", "  BBBBBB", "  B  B B", "   BBBB ", "    BB  ", " BB B BB",
                                           "   BBBB ", " BB B BB", "    B   ", "   B B  ", "  BB BB "},
                                          {{'B', "#d5c7a5"}});
    return runs;
}

const QList<Run>& face()
{
    static const QList<Run> runs =
        runsOf({" YY   YY ", "         ", "    Y    ", "Y Y   Y Y", " YYYYYYY "}, {{'Y', "#ffe59a"}});
    return runs;
}

QList<Position> ghosts(double t)
{
    const auto near = [](double v) { return qint64(std::round(v)); };
    // The first stays within 11 to 19 across and -34 to -26 down. The second runs 2.7 radians
    // ahead, so at t = 0 they stand at (15, -30) and (115, -28) and do not move in step.
    return {{near(std::sin(t / 4600) * 4 + 15), near(std::sin(t / 1800) * 4 - 30)},
            {near(std::sin(t / 4600 + 2.7) * 4 + 113), near(std::sin(t / 1800 + 2.7) * 4 - 30)}};
}

}  // namespace HalloweenDecor
