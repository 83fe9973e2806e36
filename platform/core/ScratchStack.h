#pragma once
// ScratchStack<T>: reusable vectors for snapshots taken on hot paths (activation passes, hook
// dispatch). Borrowing returns a cleared vector that keeps its capacity, so a pass that runs
// every frame allocates nothing once warmed up; passes may nest (a hook starting another pass),
// each level getting its own vector.

#include <memory>
#include <vector>

namespace Engine {

template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        Lease(ScratchStack& owner, std::vector<T>& items) : owner_(owner), items_(items) {}
        ~Lease() {
            items_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return items_; }
        std::vector<T>* operator->() const { return &items_; }

    private:
        ScratchStack& owner_;
        std::vector<T>& items_;
    };

    /// An empty vector for the current nesting level; give it back by ending the lease.
    Lease Borrow() {
        // Vectors are held by pointer so that growing the stack never moves one in use.
        if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& items = *buffers_[depth_++];
        items.clear();
        return Lease(*this, items);
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> buffers_;
    size_t depth_ = 0;
};

}  // namespace Engine
