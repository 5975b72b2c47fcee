#pragma once

// The text form of a GraphLayout, kept in the plug-in state, the shared settings file and graph
// presets: a short XML-like text with a GraphLayout root. The reader is a small forgiving tag
// scanner of its own (not an XML parser): it finds the first GraphLayout start tag anywhere, so it
// also reads a layout inside a larger document, and skips whatever it does not understand. Numbers
// are written and read the same way whatever the process locale. Any thread; no I/O.

#include "ui/graphs/GraphLayout.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

/** Pixel values above this (no screen reaches it) are read as this, so hostile text cannot push
    the solver's sums towards overflow. */
constexpr int maxGraphLayoutPx = 1000000;

/** One tag as the scanner yields it. The views point into the scanned text. */
struct LayoutTag
{
    std::string_view name;
    /** In text order, repeated names kept. */
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    /** The tag began with "/". */
    bool closing = false;
    /** A "/" stood among the attributes or at the end. */
    bool selfClosing = false;

    /** The value of the first attribute of that name, or nullptr. */
    const std::string_view* findAttribute (std::string_view attributeName) const noexcept;
};

/** The layout as text: LF line ends, two-space indent, fixed attribute order. Never fails. */
juce::String writeGraphLayoutText (const GraphLayout& layout);

/** Reads the first GraphLayout start tag in text and what follows it up to its closing tag (or
    the end). true: layout was replaced as a whole by what was read. false (no such tag): layout is
    left untouched. */
bool parseGraphLayoutText (const juce::String& text, GraphLayout& layout);

/** Scans from cursor to the next tag with a name, skipping declarations, comments and nameless
    tags, and moves cursor past it. false at the end of the text. */
bool nextLayoutTag (std::string_view text, std::size_t& cursor, LayoutTag& tag);

/** Reads the text between "<" and ">" into tag; false when the tag has no name. */
bool parseLayoutTag (std::string_view tagText, LayoutTag& tag);
