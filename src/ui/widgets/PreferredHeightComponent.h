#pragma once

// Interface of components that can say how tall they want to be for a given width (text blocks
// that wrap). Message thread.

class PreferredHeightComponent
{
public:
    virtual ~PreferredHeightComponent() = default;

    virtual int getPreferredHeight (int width) = 0;
};
