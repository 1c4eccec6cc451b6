/*
 * Gives callers one shared, immutable empty result, built at first use.
 */
#include "store/search/SearchResults.h"

const SearchResults& SearchResults::empty()
{
    static const SearchResults none;
    return none;
}
