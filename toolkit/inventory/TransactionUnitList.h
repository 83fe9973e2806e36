#pragma once
// TransactionUnitList<T>: an ordered list of amounts given or taken together (a reward bundle).

#include <vector>

namespace Vantu::Toolkit::Inventory {

template <class T>
class TransactionUnitList {
public:
    /// The amounts, in the order they are applied.
    std::vector<T> content;

    template <class V>
    static void Fields(V& v) {
        v("content", &TransactionUnitList::content);
    }
};

}  // namespace Vantu::Toolkit::Inventory
