// Every on/off control the screens make is the program's switch, but for
// the few that are check boxes by design: a census of the sources, so that
// a plain check box where a switch belongs cannot come back unnoticed.

#include "DozudOru/tests/ScreenSources.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace switch_census_test {

using screen_sources::Allowed;
using screen_sources::lineOf;

// Check boxes by design, each with the name its file gives it.
const std::initializer_list<Allowed> checkBoxes = {
    // The islands one's status shows on: a list to pick any number from,
    // not a setting turned on or off.
    {"settings/StatusSheet.cpp", "check"},
};

// One check box a source makes: the name it is held by (empty when the
// construction hands it on unnamed) and the line it is made on.
struct Made {
    QString name;
    int line = 0;
};

// The check boxes `text` makes: "name = new QCheckBox", "name(new
// QCheckBox" in an initialiser list, or a bare "new QCheckBox".
QList<Made> madeIn(const QString& text)
{
    static const QRegularExpression construction(QStringLiteral(R"((?:(\w+)\s*(?:=|\()\s*)?new\s+QCheckBox\b)"));
    QList<Made> made;
    for (auto match = construction.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch one = match.next();
        made.append({one.captured(1), lineOf(text, one.capturedStart())});
    }
    return made;
}

// How many times `text` makes each name a switch.
QHash<QString, int> switchesIn(const QString& text)
{
    static const QRegularExpression call(QStringLiteral(R"(setSwitch\(\s*(\w+))"));
    QHash<QString, int> calls;
    for (auto match = call.globalMatch(text); match.hasNext();)
        ++calls[match.next().captured(1)];
    return calls;
}

// Each check box of the screens' sources that is neither made a switch in
// its file (as many calls for a name as boxes it holds) nor allowed, as
// "file:line name".
QStringList plainCheckBoxes(const QString& root)
{
    QStringList found;
    screen_sources::forEachSource(root, [&found](const QString& file, const QString& text) {
        QHash<QString, int> switches = switchesIn(text);
        for (const Made& box : madeIn(text)) {
            if (!box.name.isEmpty() && switches.value(box.name) > 0) {
                --switches[box.name];
                continue;
            }
            if (!screen_sources::allowed(checkBoxes, file, box.name))
                found.append(QStringLiteral("%1:%2 %3").arg(file).arg(box.line).arg(box.name));
        }
    });
    found.sort();
    return found;
}

} // namespace switch_census_test

using namespace switch_census_test;

TEST(SwitchCensus, EveryCheckBoxOfTheScreensIsASwitchButTheAllowedOnes)
{
    const QString sources = qEnvironmentVariable("ZAZOR_SOURCE_DIR");
    ASSERT_FALSE(sources.isEmpty()) << "ZAZOR_SOURCE_DIR names the sources' root (CTest sets it)";
    const QString root = sources + QStringLiteral("/DozudOru");
    ASSERT_FALSE(madeIn(QStringLiteral("auto* box = new QCheckBox(title);")).isEmpty());
    const QStringList plain = plainCheckBoxes(root);
    EXPECT_TRUE(plain.isEmpty()) << "check boxes drawn plain where a switch belongs:\n"
                                 << plain.join(u'\n').toStdString();
}
