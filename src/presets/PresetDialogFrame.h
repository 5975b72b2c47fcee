#pragma once

// What the preset panel's in-panel dialogs share: how one is shown on its host (centred, at most
// the host less 32 px each way, in front with keyboard focus), how it closes (detached from the
// host first, its one callback posted to a later message-loop turn so the callback may delete
// the dialog) and the card they are painted on. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace PresetDialogFrame
{
/** Where a dialog of this size sits in a host of that size: min(host - 32, size) each way,
    centred as juce::Component::centreWithSize places it. */
juce::Rectangle<int> centredBounds (juce::Rectangle<int> hostArea, int dialogWidth, int dialogHeight) noexcept;

/** Makes the dialog visible, adds it on top of the host's children, centres it and brings it to
    the front with keyboard focus. */
void show (juce::Component& host, juce::Component& dialog);

/** Shows a newly made dialog on the host and hands it to the caller. */
template <typename DialogType>
std::unique_ptr<DialogType> showOn (juce::Component& host, std::unique_ptr<DialogType> dialog)
{
    show (host, *dialog);
    return dialog;
}

/** Removes the dialog from its parent (if any), then posts the call to the message thread; a call
    that cannot be posted is dropped unrun. */
void detachAndPost (juce::Component& dialog, std::function<void()> call);

/** The card of the save, re-save, delete and notice dialogs: black body, gradient border (corner
    10, 2 px), a violet glow over the top (glowHeight of the height: 1 for the whole card) and the
    title. */
void paintCard (juce::Graphics& g, int width, int height, const juce::String& title, float glowHeight);

/** The message under the title: 16 px, fitted into (30, 70, W - 60, 100), centred, 4 lines. */
void paintMessage (juce::Graphics& g, int width, const juce::String& message);

/** A text colour on the card (contrastingTextColour of the dialog background with this alpha,
    readable on the body and its glow). */
juce::Colour textColour (float alpha);

/** What lies under texts on the card. */
juce::Colour background();
} // namespace PresetDialogFrame
