#pragma once

// A spectrogram draws its slices at its own refresh tick, not in its paint, so a benchmarked frame
// runs that tick for every spectrogram inside the component before painting it, as the view's
// timer does in the running interface. Every tick is let draw (to its clock a drawing takes no
// time), so a frame measures a drawing, not how often one is allowed. Message thread.

#include "ui/analysers/SpectrogramComponent.h"

inline void runBenchSpectrogramTicks (juce::Component& root)
{
    if (auto* view = dynamic_cast<SpectrogramComponent*> (&root))
    {
        view->setClock ([]
                        { return 0.0; });
        view->refreshIfNewFrame();
    }
    for (auto* child : root.getChildren())
        runBenchSpectrogramTicks (*child);
}
