#pragma once

// What a meter panel asks of each of its sections (column or row): switch its refreshes on or off,
// refresh its bars, take a new theme. Message thread only.

class MeterSectionControl
{
public:
    virtual ~MeterSectionControl() = default;

    /** An inactive section skips refreshDisplay. */
    virtual void setActive (bool shouldBeActive) = 0;

    /** Repaints the bars, which pull their value sources while painting. */
    virtual void refreshDisplay() = 0;

    /** Re-reads the palette and repaints. */
    virtual void refreshTheme() = 0;
};
