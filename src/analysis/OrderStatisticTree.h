#pragma once

// Ordered multiset of doubles with a weight per entry, answering rank, selection and "count and
// weight above a key" queries in logarithmic time. Lets the loudness gates and the loudness range
// be re-evaluated at every hop without rescanning or sorting the whole programme history.
// Not thread-safe: used by the one thread that owns the loudness core.

#include <cstdint>
#include <memory>
#include <vector>

class OrderStatisticTree
{
public:
    struct Tally
    {
        int count = 0;
        double weightSum = 0.0;
    };

    OrderStatisticTree() = default;

    /** Removes every entry; keeps the node storage for reuse. */
    void clear() noexcept;

    /** Adds an entry. key must not be NaN. */
    void insert (double key, double weight);

    int size() const noexcept { return sizeOf (root); }

    /** Number of entries with key < bound. */
    int countBelow (double bound) const noexcept;

    /** Count and summed weight of the entries with key > bound. */
    Tally above (double bound) const noexcept;

    /** The entry of 0-based ascending rank; rank must be in 0 .. size() - 1. */
    double select (int rank) const noexcept;

    /** Longest root-to-leaf path: the cost bound of every query and insert. */
    int height() const noexcept { return heightOf (root); }

private:
    static constexpr int nil = -1;
    static constexpr int nodesPerBlock = 4096;

    struct Node
    {
        double key, weight, weightSum;
        std::uint32_t priority;
        int size, left, right;
    };

    Node& node (int i) noexcept { return blocks[(size_t) (i / nodesPerBlock)][(size_t) (i % nodesPerBlock)]; }
    const Node& node (int i) const noexcept { return blocks[(size_t) (i / nodesPerBlock)][(size_t) (i % nodesPerBlock)]; }
    int sizeOf (int i) const noexcept { return i == nil ? 0 : node (i).size; }
    double sumOf (int i) const noexcept { return i == nil ? 0.0 : node (i).weightSum; }
    void update (int i) noexcept;
    int heightOf (int i) const noexcept;
    void split (int t, double key, int& notGreater, int& greater) noexcept;
    int insertAt (int t, int fresh) noexcept;
    std::uint32_t nextPriority() noexcept;

    // Node storage grows block by block, so an insert never copies the existing nodes.
    std::vector<std::unique_ptr<Node[]>> blocks;
    int used = 0;
    int root = nil;
    std::uint32_t randomState = 0x9e3779b9u;
};
