/*
 * Checks that ObjectID::make turns a time into 24 lowercase hex digits: eight for the seconds
 * since the epoch, then sixteen that differ between calls.
 */
#include "api/records/ObjectID.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

TEST(ObjectIDMake, CreationSecondFirstThenRandomHex)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{24}$"));
    // Rounding -900 ms down would give second -1, which modulo 2^32 reads ffffffff; 2^32 + 1
    // seconds wraps to 1.
    const struct {
        qint64 msecs;
        const char* prefix;
    } cases[] = {
        {1704067200000, "65920080"},  // 2024-01-01 00:00:00 UTC
        {0, "00000000"},
        {900, "00000000"},            // seconds are truncated
        {-900, "00000000"},           // toward zero
        {4294967296000 + 1000, "00000001"},  // kept modulo 2^32
    };
    for (const auto& c : cases) {
        const QString id = ObjectID::make(QDateTime::fromMSecsSinceEpoch(c.msecs, Qt::UTC));
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        EXPECT_TRUE(id.startsWith(QLatin1String(c.prefix))) << id.toStdString();
    }

    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1704067200500, Qt::UTC);
    const QString first = ObjectID::make(now);
    const QString second = ObjectID::make(now);
    EXPECT_EQ(first.left(8), second.left(8));
    EXPECT_NE(first.mid(8), second.mid(8));
    const QString later = ObjectID::make(now.addSecs(1));
    // Text order follows time here because the prefix has a fixed width: 65920081 beats 65920080
    // whatever digits follow.
    EXPECT_GT(later, first);
    EXPECT_GT(later, second);
}
