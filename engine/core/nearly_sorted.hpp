// Sorting lists that come out nearly in order frame after frame.
//
// The collision sweep's boxes and the draw order change little between two
// frames: an insertion sort puts them back in a few moves where a full sort
// would compare every element again. When the list turns out to be far from
// its order (a new room, a crowd that turned round), the moves stop at a
// bound and a full sort finishes the work, so the cost never grows past a
// plain sort's by more than that bound. Every order used with it is total,
// so the result is the one a full sort gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace sortie {

template <class T, class Less>
void sort_nearly_sorted(std::vector<T>& v, Less less) {
    const std::size_t n = v.size();
    std::size_t budget = 8 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        if (!less(v[i], v[i - 1])) continue;
        T x = std::move(v[i]);
        std::size_t j = i;
        do {
            v[j] = std::move(v[j - 1]);
            --j;
        } while (j > 0 && less(x, v[j - 1]) && --budget > 0);
        v[j] = std::move(x);
        if (budget == 0 || --budget == 0) {
            std::sort(v.begin(), v.end(), less);
            return;
        }
    }
}

}  // namespace sortie
