/*
 * Pins how ItemRotation maps an index of any size or sign onto a position in its order, and how a
 * completion moves on from there.
 */
#include "api/records/ItemRotation.h"

#include <gtest/gtest.h>

#include <limits>

namespace item_rotation_test {

const Assignee a{Assignee::Kind::user, "A"};
const Assignee b{Assignee::Kind::user, "B"};
const Assignee c{Assignee::Kind::person, "C"};

}  // namespace item_rotation_test

using namespace item_rotation_test;

TEST(ItemRotationTurns, CurrentIsTheIndexWithinTheOrder)
{
    // The index is reduced to a non-negative remainder: 3 in an order of two gives 1, so b, and -1
    // in three gives 2, so c. The smallest qint64 leaves 1, so b.
    const struct {
        QList<Assignee> order;
        qint64 index;
        std::optional<Assignee> current;
    } cases[] = {
        {{}, 5, std::nullopt},
        {{a, b}, 0, a},
        {{a, b}, 3, b},
        {{a, b, c}, -1, c},
        {{a, b, c}, std::numeric_limits<qint64>::min(), b},
    };
    for (const auto& t : cases)
        EXPECT_EQ((ItemRotation{t.order, t.index}.current()), t.current) << t.index;
}

TEST(ItemRotationTurns, CompletionMovesToTheNextReducedPosition)
{
    // Reducing before adding one keeps the largest index from overflowing: it leaves 1 of 3, so
    // the next is 2. An order of one or none has no next turn.
    const qint64 largest = std::numeric_limits<qint64>::max();
    const struct {
        QList<Assignee> order;
        qint64 index;
        std::optional<qint64> nextIndex;
    } cases[] = {
        {{}, 0, std::nullopt},
        {{a}, 0, std::nullopt},
        {{a, b, c}, 2, 0},
        {{a, b, c}, 7, 2},
        {{a, b, c}, -1, 0},
        {{a, b, c}, largest, (largest % 3 + 1) % 3},
    };
    for (const auto& t : cases) {
        const ItemRotation rotation{t.order, t.index};
        const auto turn = rotation.afterCompletion();
        // A mismatch must end the test here, since the lines below dereference both optionals.
        ASSERT_EQ(turn.has_value(), t.nextIndex.has_value()) << t.index;
        if (!turn)
            continue;
        EXPECT_EQ(turn->rotation, (ItemRotation{t.order, *t.nextIndex})) << t.index;
        EXPECT_EQ(turn->assignee, t.order.at(*t.nextIndex)) << t.index;
    }
}
