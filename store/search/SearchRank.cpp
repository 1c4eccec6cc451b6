/*
 * Packs band, word count and length into a rowid from the highest bits down, so that plain integer
 * order is relevance order.
 */
#include "store/search/SearchRank.h"

#include "store/search/SearchText.h"

#include <algorithm>

namespace search_rank {

constexpr int bandShift = 59;
constexpr int keyShift = 35;
constexpr qint64 maxWords = 0xff;
constexpr qint64 maxCharacters = 0xffff;

qint64 keyOf(const QString& foldedText)
{
    // Both counts are capped to their 8 and 16 bits, so a huge text cannot spill into the band;
    // "buy milk" gives 2 << 16 | 8 = 131080.
    const qint64 words = std::min<qint64>(SearchText::tokens(foldedText).size(), maxWords);
    const qint64 characters = std::min<qint64>(foldedText.size(), maxCharacters);
    return words << 16 | characters;
}

}  // namespace search_rank

SearchRank::Band SearchRank::itemBand(const QString& kind, bool done)
{
    // The done bands repeat the order of the open ones, so one offset (4 - 1 = 3) serves all three
    // kinds.
    const int offset = done ? int(Band::doneTitle) - int(Band::title) : 0;
    if (kind == QLatin1String("item_title"))
        return Band(int(Band::title) + offset);
    if (kind == QLatin1String("item_step"))
        return Band(int(Band::step) + offset);
    return Band(int(Band::notes) + offset);
}

qint64 SearchRank::bandStart(Band band)
{
    return qint64(band) << search_rank::bandShift;
}

SearchRank::Range SearchRank::rowRange(Band band, const QString& foldedText)
{
    const qint64 first = bandStart(band) | search_rank::keyOf(foldedText) << search_rank::keyShift;
    return {first, first + (qint64(1) << search_rank::keyShift) - 1};
}
