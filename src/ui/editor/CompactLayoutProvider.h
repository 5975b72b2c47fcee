#pragma once

// Answered by a top-level editor for panels that can lay themselves out more tightly.

class CompactLayoutProvider
{
public:
    virtual ~CompactLayoutProvider() = default;

    virtual bool isCompactLayout() const = 0;
};
