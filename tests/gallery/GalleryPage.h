#pragma once

// Gallery pages: each file under tests/gallery/ registers the pages it can build, so pages for
// different parts of the interface live side by side without touching one shared list.
//
//   static const GalleryPageRegistration page ("widgets", [] (const GalleryOptions&) { ... });

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

struct GalleryOptions
{
    bool light = false;            // a light background seed instead of the default dark theme
    int factoryTheme = 0;          // 1..10: that factory theme's seeds (wins over light)
    juce::String language{ "en" }; // interface language code: en, ru, jp, pt, de, es, fr
    juce::StringArray extra;       // any further arguments, for pages that take options
};

/** A page: builds the component to show, at the size it wants to be shown. The page is put in a
    real window and the message loop runs for a while before the picture is taken, so timers,
    posted messages and backdrop captures have happened. */
struct GalleryPage
{
    std::function<std::unique_ptr<juce::Component> (const GalleryOptions&)> create;
    /** Called once the component is on screen and laid out, before the loop runs. Optional. */
    std::function<void (juce::Component&)> settle;
};

struct GalleryPageRegistration
{
    GalleryPageRegistration (const juce::String& name, GalleryPage page);
    GalleryPageRegistration (const juce::String& name,
                             std::function<std::unique_ptr<juce::Component> (const GalleryOptions&)> create);
};

std::map<juce::String, GalleryPage>& galleryPages();

/** Sets the theme seeds the options ask for (a factory theme, the light gallery seed or the dark
    default). */
void applyGalleryTheme (const GalleryOptions& options);
