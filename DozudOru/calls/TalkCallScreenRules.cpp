/*
 * Turns call state, tile count and widget size into decisions about what the screen shows, keeping
 * no state of its own. The stage asks focusedIndex first and passes on to layout whether it found
 * a tile. For a grid, the width gives the columns, the columns and tile count give the rows, and
 * the rows give the tile height.
 */
#include "DozudOru/calls/TalkCallScreenRules.h"

#include "l10n/generated/Talk.h"

#include <algorithm>
#include <cmath>

namespace TalkCallScreenRules {

using Kind = TalkCalls::Status::Kind;

std::optional<QString> statusLine(const TalkCalls::Status& status, const std::optional<QString>& notice,
                                  const std::optional<QDateTime>& endsAt, const QDateTime& now, int tiles)
{
    // A notice outranks the call's state, even the reason of an ended call.
    if (notice)
        return notice;
    switch (status.kind()) {
    case Kind::ringing:
        return L10n::Talk::Call::ringing();
    case Kind::connecting:
        return L10n::Talk::Call::connecting();
    case Kind::reconnecting:
        return L10n::Talk::Call::reconnecting();
    case Kind::ended:
        return status.reason();
    case Kind::connected:
        break;
    }
    if (endsAt) {
        const qint64 left = now.msecsTo(*endsAt);
        // Rounded up to whole minutes: 61 000 ms left shows 2, 299 999 ms shows 5. Once the end
        // has passed, the tile count decides again.
        if (left > 0 && left < 300'000)
            return L10n::Talk::Call::endsSoon(int(std::ceil(double(left) / 60'000.0)));
    }
    if (tiles > 1)
        return std::nullopt;
    return L10n::Talk::Call::waiting();
}

bool showsIncomingButtons(const TalkCalls::Status& status, const std::optional<TalkCalls::Current>& current)
{
    return status.kind() == Kind::ringing && current && !current->outgoing;
}

bool mediaEnabled(const TalkCalls::Status& status, bool consentRequired)
{
    return status.kind() == Kind::connected && !consentRequired;
}

bool mutedHintKey(const TalkCalls::Status& status, int tiles)
{
    return status.kind() == Kind::connected && tiles > 1;
}

std::optional<int> focusedIndex(const QList<TalkCalls::Tile>& tiles, const std::optional<QString>& focusedPerson)
{
    if (!focusedPerson)
        return std::nullopt;
    // Starting at 1 means the person of the first tile cannot be focused; they give no index, just
    // like someone who has left.
    for (int index = 1; index < tiles.size(); ++index) {
        if (tiles.at(index).id == *focusedPerson)
            return index;
    }
    return std::nullopt;
}

StageLayout layout(int tiles, bool focused)
{
    // Focus is tested before the count, so two tiles with one focused give the focused layout, not
    // oneToOne.
    if (focused)
        return StageLayout::focused;
    if (tiles == 2)
        return StageLayout::oneToOne;
    if (tiles >= 3)
        return StageLayout::grid;
    return tiles == 1 ? StageLayout::single : StageLayout::empty;
}

int gridColumns(double width)
{
    return width >= 700 ? 3 : 2;
}

int gridRows(int tiles, int columns)
{
    // These are the rows that share the visible height, not the rows of the whole grid: 7 tiles in
    // 3 columns give 3, and so do 20, whose further rows are reached by scrolling.
    return tiles > 2 * columns ? 3 : 2;
}

double gridTileHeight(double height, int rows)
{
    // Heights of 600 and 3 rows give (600 - 16) / 3, about 194.7. In a low window the floor of 104
    // wins and the grid grows taller than its view.
    return std::max(104.0, (height - (rows - 1) * 8.0) / rows);
}

}  // namespace TalkCallScreenRules
