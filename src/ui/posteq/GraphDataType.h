#pragma once

// What the filter graph shows; also the index of the curve series its owner hands over.
enum class GraphDataType : int
{
    Target = 0, // the imported correction curve
    Filter = 1  // the designed filter's response (or that of its impulse response)
};
