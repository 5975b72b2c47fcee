#pragma once

// What a meter panel asks of each of its sections (column or row): switch its refreshes on or off,
// refresh its bars, tell whether they rest at a new meter's picture, take a new theme. Message
// thread only.

class MeterSectionControl
{
public:
    virtual ~MeterSectionControl() = default;

    /** An inactive section skips refreshDisplay. */
    virtual void setActive (bool shouldBeActive) = 0;

    /** Steps the bars: they pull their value sources and repaint only what moved. */
    virtual void refreshDisplay() = 0;

    /** Whether its bars show what new ones show and stay so while their sources read what they
        read now (see Gui::CompositeMeter::restsAtStart). */
    virtual bool restsAtStart() const = 0;

    /** Back to what a new section's bars show. */
    virtual void restartBars() = 0;

    /** Re-reads the palette and repaints. */
    virtual void refreshTheme() = 0;
};
