#include "platform/async/OneATurn.h"

#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Two chains of pieces that each ask for their next piece: the pieces take
// turns in the order asked, what a piece posted runs before the next piece,
// and the loop's timers beat between every two pieces (zero-delay calls ran
// two chains' pieces, or a piece and the paint of the last, with no beat
// between them). A piece whose context went first is dropped.
TEST(OneATurn, PiecesRunApartWithTheLoopsTimersAndPostedEventsBetween)
{
    QObject context;
    int beats = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
    beat.start();

    QStringList order;
    QList<int> beatsAtPiece;
    std::function<void(QString, int)> piece = [&](QString chain, int left) {
        order << chain;
        beatsAtPiece << beats;
        QMetaObject::invokeMethod(qApp, [&order, chain] { order << chain + "'"; }, Qt::QueuedConnection);
        if (left > 1)
            OneATurn::run(&context, [&piece, chain, left] { piece(chain, left - 1); });
    };
    auto gone = std::make_unique<QObject>();
    OneATurn::run(&context, [&piece] { piece("a", 3); });
    OneATurn::run(gone.get(), [&order] { order << "dropped"; });
    OneATurn::run(&context, [&piece] { piece("b", 3); });
    gone.reset();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_TRUE(OneATurn::isBusy());

    EXPECT_TRUE(QTest::qWaitFor([] { return !OneATurn::isBusy(); }, eventWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"a", "a'", "b", "b'", "a", "a'", "b", "b'", "a", "a'", "b", "b'"}));
    for (qsizetype at = 1; at < beatsAtPiece.size(); ++at)
        EXPECT_GT(beatsAtPiece.at(at), beatsAtPiece.at(at - 1)) << "no beat before piece " << at;
}
