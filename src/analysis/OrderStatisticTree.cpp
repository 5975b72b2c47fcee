/*
 * Keeps the entries in a binary tree that is ordered by key and, by pseudo-random priority, also a
 * heap, which keeps the expected depth logarithmic. Nodes link to each other by index into the
 * blocks, and each holds the size and weight sum of its subtree. insert restores those totals on
 * its way back up; the queries use them to count or skip a whole subtree at each step of one
 * descent.
 */
#include "analysis/OrderStatisticTree.h"

#include <algorithm>

void OrderStatisticTree::clear() noexcept
{
    used = 0;
    root = nil;
    randomState = 0x9e3779b9u;
}

std::uint32_t OrderStatisticTree::nextPriority() noexcept
{
    // xorshift32 with a fixed seed: reproducible tree shapes, expected logarithmic depth.
    auto x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    return x;
}

void OrderStatisticTree::update (int i) noexcept
{
    // Both children must already be up to date, so callers work from the bottom up.
    auto& n = node (i);
    n.size = sizeOf (n.left) + 1 + sizeOf (n.right);
    n.weightSum = sumOf (n.left) + n.weight + sumOf (n.right);
}

int OrderStatisticTree::heightOf (int i) const noexcept
{
    if (i == nil)
        return 0;
    // Visits every node, so the cost is linear, unlike that of the queries.
    const auto& n = node (i);
    return 1 + std::max (heightOf (n.left), heightOf (n.right));
}

void OrderStatisticTree::split (int t, double key, int& notGreater, int& greater) noexcept
{
    if (t == nil)
    {
        notGreater = greater = nil;
        return;
    }
    // Equal keys go to the left part: a new entry is placed after its equals, as insertAt does
    // when it descends, so steady runs of one value still spread over both sides.
    auto& n = node (t);
    if (n.key <= key)
    {
        // The node and its left subtree belong to the left part as they are; only the right
        // subtree can straddle the key, and its lower part comes back as the new right child.
        split (n.right, key, n.right, greater);
        notGreater = t;
    }
    else
    {
        split (n.left, key, notGreater, n.left);
        greater = t;
    }
    update (t);
}

int OrderStatisticTree::insertAt (int t, int fresh) noexcept
{
    if (t == nil)
        return fresh;

    auto& f = node (fresh);
    auto& n = node (t);
    if (f.priority > n.priority)
    {
        // The fresh node takes this place, and the subtree it displaces is split around its key
        // into its two children.
        split (t, f.key, f.left, f.right);
        update (fresh);
        return fresh;
    }
    if (f.key < n.key)
        n.left = insertAt (n.left, fresh);
    else
        n.right = insertAt (n.right, fresh);
    update (t);
    return t;
}

void OrderStatisticTree::insert (double key, double weight)
{
    // clear keeps the blocks, so after it nothing is allocated until used reaches their total
    // again.
    if (used == (int) blocks.size() * nodesPerBlock)
        blocks.push_back (std::make_unique<Node[]> ((size_t) nodesPerBlock));

    const auto fresh = used++;
    node (fresh) = { key, weight, weight, nextPriority(), 1, nil, nil };
    root = insertAt (root, fresh);
}

int OrderStatisticTree::countBelow (double bound) const noexcept
{
    int count = 0;
    for (auto t = root; t != nil;)
    {
        const auto& n = node (t);
        if (n.key < bound)
        {
            count += sizeOf (n.left) + 1;
            t = n.right;
        }
        else
        {
            t = n.left;
        }
    }
    return count;
}

OrderStatisticTree::Tally OrderStatisticTree::above (double bound) const noexcept
{
    Tally tally;
    for (auto t = root; t != nil;)
    {
        const auto& n = node (t);
        if (n.key > bound)
        {
            tally.count += sizeOf (n.right) + 1;
            tally.weightSum += sumOf (n.right) + n.weight;
            t = n.left;
        }
        else
        {
            t = n.right;
        }
    }
    return tally;
}

double OrderStatisticTree::select (int rank) const noexcept
{
    for (auto t = root; t != nil;)
    {
        const auto& n = node (t);
        const auto leftSize = sizeOf (n.left);
        if (rank < leftSize)
        {
            t = n.left;
        }
        else if (rank == leftSize)
        {
            return n.key;
        }
        else
        {
            // With keys 1, 3, 5 and 3 at the root, rank 2 becomes rank 0 of the right subtree,
            // which is 5.
            rank -= leftSize + 1;
            t = n.right;
        }
    }
    return 0.0;
}
