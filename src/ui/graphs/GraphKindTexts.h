#pragma once

// The names and tooltips of the eight graph kinds, and the names of the graph panel's
// arrangements, as seven-language caption tables (en, ru, jp, pt, de, es, fr). The graph panel, its
// tiles and the window-button popup read them. Tables are static data: any thread.

#include "ui/graphs/GraphLayout.h"

/** The label table of a stored graph kind (0..7); nullptr for any other kind. */
const char* const* graphKindLabelTable (int kind) noexcept;

/** The tooltip table of a stored graph kind (0..7); nullptr for any other kind. */
const char* const* graphKindTooltipTable (int kind) noexcept;

/** The locale key of the short label a graph button shows when its full label does not fit
    ("SPECTRO" in English for the spectrogram; the waveform's is short only in the languages whose
    word is long); nullptr for a kind that has none. */
const char* graphKindCompactLabelKey (int kind) noexcept;

/** The title of a graph that has no label table (the mobile kind). */
inline constexpr const char* unlabelledGraphTitle = "MOBILE";

/** The arrangement picker's "Auto" item. */
const char* const* autoArrangementLabelTable() noexcept;

/** The arrangement picker's tooltip. */
const char* const* arrangementTooltipTable() noexcept;

/** The name table of an arrangement; nullptr for a value outside the three macros. */
const char* const* arrangementNameTable (LayoutMacro macro) noexcept;
