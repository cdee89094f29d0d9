/*
 * Orders ids by building a zero-padded key for each and comparing the keys, so a run of digits
 * counts by its value.
 */
#include "engine/text/NaturalSort.h"

namespace engine {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::string NaturalSortKey(std::string_view id) {
    std::string key;
    key.reserve(id.size() + NaturalSortWidth);
    std::size_t i = 0;
    while (i < id.size()) {
        if (!isDigit(id[i])) {
            key += id[i++];
            continue;
        }
        std::size_t end = i;
        while (end < id.size() && isDigit(id[end])) ++end;
        const std::size_t run = end - i;
        // The id "a7" becomes "a", 49 zeros and "7"; a run of 50 digits or more is copied without
        // padding.
        if (run < NaturalSortWidth) key.append(NaturalSortWidth - run, '0');
        key.append(id.substr(i, run));
        i = end;
    }
    return key;
}

bool NaturalLess(std::string_view a, std::string_view b) {
    // Byte order as unsigned, the same as comparing the keys as std::string.
    return NaturalSortKey(a) < NaturalSortKey(b);
}

}  // namespace engine
