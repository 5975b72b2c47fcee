#pragma once

// Interface of every component that caches something derived from the palette (colours copied
// into JUCE colour ids, tinted drawables, gradients). Called on the message thread by the theme
// walk after the palette has been rewritten.

namespace Theme
{
    class ThemeRefreshable
    {
    public:
        virtual ~ThemeRefreshable() = default;

        /** Re-read the palette, rebuild whatever was cached from it, repaint. */
        virtual void refreshTheme() = 0;
    };
} // namespace Theme
