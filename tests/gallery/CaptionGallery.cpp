// Gallery page "captions": the kit's widgets carrying real interface texts in the language given
// with --lang, at the sizes their panels give them (dialog pills 80 x 40, analyser channel pills
// 44 x 22, knobs, drop-downs, the preset selector, a tooltip), bold beside plain, so that fitted,
// narrowed and cut captions and the Japanese face can be looked at in every theme (--theme N).

#include "GalleryPage.h"

#include "ui/analysers/AnalyserChannelCaptions.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/HorizontalSliderContainer.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"

namespace
{
// Looks the key up at the moment of the call. The page stores the resulting strings in its
// widgets, so the language has to be set before the page is built; a later change does not reach
// them.
juce::String tr (const char* key) { return LocaleManager::getInstance().translate (key); }

/** A heading in bold and a line of plain text under it, as panels title themselves. */
struct Heading : juce::Component
{
    Heading (juce::String titleIn, juce::String lineIn)
        : title (std::move (titleIn))
        , line (std::move (lineIn))
    {
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (KitColours::text (Palette::textPrimary, KitColours::surface()));
        g.setFont (InterfaceFonts::font (20.0f, juce::Font::bold));
        g.drawText (title, getLocalBounds().removeFromTop (28), juce::Justification::centredLeft);
        g.setFont (InterfaceFonts::font (14.0f));
        // The title strip is 28 high and this line starts at 30, so in the 60-pixel height the
        // page gives a heading, 30 pixels remain for it.
        g.drawText (line, getLocalBounds().withTrimmedTop (30), juce::Justification::topLeft);
    }
    juce::String title, line;
};

/** A drop-down's popup drawn in place, translated, with its second item highlighted. */
struct MenuPreview : juce::Component
{
    // Keeps only a reference, and reads the item texts at each paint, so the drop-down must
    // outlive the preview and hold its items before the first paint.
    explicit MenuPreview (RoundedDropDownContainer& ownerIn)
        : owner (ownerIn)
    {
    }
    void paint (juce::Graphics& g) override
    {
        // A cast to a reference throws std::bad_cast on a mismatch, so the combo box must still
        // carry the drop-down's own look and feel when this paints.
        auto& lf = dynamic_cast<RoundedDropDownContainer::DropDownLookAndFeel&> (owner.getComboBox().getLookAndFeel());
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());
        auto y = 6;
        for (int i = 0; i < 4; ++i)
        {
            // The flags after the area are separator, active, highlighted, ticked and submenu:
            // item 0 is ticked and item 1 highlighted. Rows are 26 high at a pitch of 28, so the
            // fourth ends at 6 + 3 * 28 + 26 = 116, inside the 124 the page allows.
            lf.drawPopupMenuItem (g, { 4, y, getWidth() - 8, 26 }, false, true, i == 1, i == 0, false, owner.getItemText (i), {}, nullptr, nullptr);
            y += 28;
        }
    }
    RoundedDropDownContainer& owner;
};

struct CaptionPage : juce::Component
{
    CaptionPage()
    {
        // Children without a look and feel of their own inherit this one through their parent.
        setLookAndFeel (&lookAndFeel);
        panel.setBorderThickness (1.4f);
        addAndMakeVisible (panel);
        // The panel is added before the widgets, so it lies behind them; they are its siblings,
        // and their coordinates count from the page's corner.
        panel.setBounds (10, 10, 880, 560);

        heading = std::make_unique<Heading> (tr ("postdspeqpanel_title") + "  " + tr ("presetpanel_title"), tr ("postdspeqpanel_subtitle"));
        place (*heading, { 30, 24, 840, 60 });

        // Dialog pills at the size the dialogs give them.
        const char* dialogKeys[] = { "presetdialog_cancel_button", "presetdialog_save_button", "presetdialog_confirm_button", "presetdialog_delete_button" };
        auto x = 30;
        for (const auto* key : dialogKeys)
        {
            // The reference stays valid as the vector grows, because growing moves the owning
            // pointers and not the buttons.
            auto& b = *dialogButtons.emplace_back (std::make_unique<juce::TextButton> (tr (key)));
            b.setLookAndFeel (&pillLook);
            place (b, { x, 100, 80, 40 });
            // 80 wide plus a gap of 12: the pills start at 30, 122, 214 and 306, and the last ends
            // at 386, clear of the channel pills at 420.
            x += 92;
        }

        // Analyser channel pills, 44 x 22 with 12-px bold text, the first one selected.
        x = 420;
        for (int c = 0; c < AnalyserChannelCaptions::channelCount; ++c)
        {
            auto& b = *channelButtons.emplace_back (std::make_unique<HorizontalButton> (AnalyserChannelCaptions::captionInInterfaceLanguage (c)));
            b.setFontHeight (12.0f);
            b.setSelected (channelButtons.size() == 1, juce::dontSendNotification);
            // At y = 109 the 22-high pill is centred on the dialog pills beside it: 109 + 11 = 100
            // + 20.
            place (b, { x, 109, 44, 22 });
            x += 50;
        }

        // Text pills and buttons with toggles at panel sizes.
        const char* pillKeys[] = { "presetpanel_load", "presetpanel_factory_reset_button", "graphpanel_open_button", "presetpanel_delete" };
        x = 30;
        for (const auto* key : pillKeys)
        {
            auto& b = *textPills.emplace_back (std::make_unique<HorizontalButton> (tr (key)));
            // The size already counts the button just added, so 2 selects the second pill.
            b.setSelected (textPills.size() == 2, juce::dontSendNotification);
            place (b, { x, 160, 100, 30 });
            x += 110;
        }
        // Both states get the same text, so the caption reads the same in either.
        loud.setStateTexts (tr ("loudnessmeter_momentary"), tr ("loudnessmeter_momentary"));
        loud.setToggleVisible (true);
        loud.setToggleOn (true, false);
        loud.setFontHeight (12.0f);
        loud.setToggleState (true, juce::dontSendNotification);
        place (loud, { 480, 160, 150, 30 });
        glass.setStateTexts (tr ("loudnessmeter_integrated"), tr ("loudnessmeter_integrated"));
        glass.setGlassStyle (true);
        glass.setToggleVisible (true);
        place (glass, { 640, 160, 150, 30 });

        // Drop-downs with translated items, and the open menu.
        dropDown.setItems ({ tr ("spectrogram_window_blackman_harris"), tr ("spectrogram_window_hann"), tr ("spectrogram_window_flat_top"), tr ("spectrogram_window_kaiser") });
        place (dropDown, { 30, 215, 200, 30 });
        compact.setItems ({ tr ("essentials_graph_dropdown_correction") });
        compact.setCompactStyle();
        compact.setFontHeight (12.0f);
        place (compact, { 30, 260, 150, 24 });
        menu = std::make_unique<MenuPreview> (dropDown);
        place (*menu, { 250, 215, 220, 124 });

        // Knobs, a slider and the preset selector.
        wetDry.setRange (0.0, 100.0, 1.0);
        wetDry.setNumDecimalPlaces (0);
        wetDry.getSlider().setValue (37.0, juce::sendNotificationSync);
        place (wetDry, { 490, 205, 100, 130 });
        // A slider clamps values to its range, so the range is set before the value; -4 needs the
        // negative half to be in place.
        gain.setRange (-12.0, 12.0, 0.1);
        gain.enableBipolar();
        gain.getSlider().setValue (-4.0, juce::sendNotificationSync);
        place (gain, { 600, 205, 100, 130 });
        slider.getSlider().setValue (0.52, juce::sendNotificationSync);
        place (slider, { 710, 230, 160, 44 });

        selector.setButtonText (tr ("presetpanel_factory") + " / " + tr ("presetdialog_default_preset_name"));
        selector.setFontHeight (16.0f);
        selector.setClickingTogglesState (false);
        selector.setMenuToggleVisible (true);
        selector.setUpToggleVisible (true);
        selector.setDownToggleVisible (true);
        selector.setActionRowVisible (true);
        selector.setActiveSlot (0);
        place (selector, { 30, 360, 460, 32 });

        tooltip.setUsesDesktopWindow (false);
        // With the desktop window off, the tip is a child of the page and appears in its picture.
        // It is shown before it is placed, because the bounds below reuse the width and height it
        // has by then.
        tooltip.showTip (tr ("tooltip_postdspeqpanel_import"), &slider);
        place (tooltip, { 30, 420, tooltip.getWidth(), tooltip.getHeight() });
    }

    ~CaptionPage() override
    {
        // The look-and-feel members are destroyed before the Component base of this page, so the
        // page must let go of its own here. The buttons are released as well, though they are
        // declared after pillLook and would be destroyed first.
        for (auto& b : dialogButtons)
            b->setLookAndFeel (nullptr);
        setLookAndFeel (nullptr);
    }

    // Later calls stack on top of earlier ones. The bounds are final, since the page has no
    // resized() and its layout assumes the 900 x 580 set at registration.
    void place (juce::Component& c, juce::Rectangle<int> bounds)
    {
        addAndMakeVisible (c);
        c.setBounds (bounds);
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    // Both look-and-feel objects are declared ahead of the widgets, so they outlive them during
    // destruction.
    DozEzoLookAndFeel lookAndFeel;
    DialogPillButtonLookAndFeel pillLook;
    RoundedPanelBase panel{ 15.0f };
    std::unique_ptr<Heading> heading;
    std::vector<std::unique_ptr<juce::TextButton>> dialogButtons;
    std::vector<std::unique_ptr<HorizontalButton>> channelButtons, textPills;
    HorizontalButtonWToggle loud{ "LOUD" }, glass{ "GLASS" };
    RoundedDropDownContainer dropDown, compact;
    std::unique_ptr<MenuPreview> menu;
    // These initialisers call tr before the constructor body runs, so the language must be chosen
    // before construction starts.
    RotaryKnobContainer wetDry{ tr ("postdspeqpanel_wet_dry") }, gain{ tr ("postdspeqpanel_gain") };
    HorizontalSliderContainer slider{ tr ("postdspeqpanel_wet_dry") };
    HorizontalButtonWDualToggle selector{ "Preset" };
    EventDrivenTooltip tooltip;
};

const GalleryPageRegistration captionsPage ("captions", [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                            {
        auto page = std::make_unique<CaptionPage>();
        page->setSize (900, 580);
        return page; });
} // namespace
