#include "WidgetGallery.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RightSlidePanelHost.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ScrollingNameLabel.h"

namespace
{
    constexpr int pageWidth = 1400;
    constexpr int pageHeight = 900;

    /** A caption above each exhibit. */
    struct Caption : juce::Component
    {
        explicit Caption (juce::String textIn) : text (std::move (textIn)) {}
        void paint (juce::Graphics& g) override
        {
            g.setColour (Palette::get (Palette::textPrimary).withAlpha (0.6f));
            g.setFont (juce::FontOptions (12.0f));
            g.drawText (text, getLocalBounds(), juce::Justification::centredLeft);
        }
        juce::String text;
    };

    /** Colourful stripes for the frosted surfaces to blur. */
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            const juce::Colour stripes[] = { juce::Colour (0xFFE04040), juce::Colour (0xFF40C060), juce::Colour (0xFF4060E0), juce::Colour (0xFFE0C040) };
            for (int i = 0; i < getWidth() / 30 + 1; ++i)
            {
                g.setColour (stripes[i % 4]);
                g.fillRect (i * 30, 0, 30, getHeight());
            }
            g.setColour (juce::Colours::white);
            g.setFont (juce::FontOptions (28.0f, juce::Font::bold));
            g.drawText ("BEHIND THE GLASS", getLocalBounds(), juce::Justification::centred);
        }
    };

    /** A drop-down's popup drawn in place with its own look, since real menus open windows. */
    struct PopupPreview : juce::Component
    {
        explicit PopupPreview (RoundedDropDownContainer& ownerIn) : owner (ownerIn) {}
        void paint (juce::Graphics& g) override
        {
            auto& lf = dynamic_cast<RoundedDropDownContainer::DropDownLookAndFeel&> (owner.getComboBox().getLookAndFeel());
            lf.drawPopupMenuBackground (g, getWidth(), getHeight());
            struct Item
            {
                const char* text;
                bool separator, active, highlighted, ticked, sub;
                const char* shortcut;
            };
            const Item items[] = { { "Spectrogram", false, true, false, true, false, "" },
                                   { "Fft Spectrum", false, true, true, false, false, "ctrl+f" },
                                   { "", true, true, false, false, false, "" },
                                   { "Inactive entry", false, false, false, false, false, "" },
                                   { "More", false, true, false, false, true, "" } };
            auto y = 6;
            for (const auto& item : items)
            {
                const auto h = item.separator ? 8 : 26;
                lf.drawPopupMenuItem (g, { 4, y, getWidth() - 8, h }, item.separator, item.active, item.highlighted, item.ticked, item.sub, item.text, item.shortcut, nullptr, nullptr);
                y += h + 2;
            }
        }
        RoundedDropDownContainer& owner;
    };

    struct Page : juce::Component
    {
        Page()
        {
            setLookAndFeel (&lookAndFeel);

            add ("Rounded panel", plainPanel, { 20, 40, 200, 110 });
            backingPanel.setBackingEnabled (true);
            backingPanel.setOverlayGradient (0.8f, 0.3f);
            add ("Panel with overlay", backingPanel, { 240, 40, 200, 110 });
            borderOnly.setTransparentBody (true);
            borderOnly.setBorderThickness (1.4f);
            add ("Border only", borderOnly, { 460, 40, 200, 110 });

            // Stock controls in the application look.
            controls.setName ("DemoControlPanel");
            controls.setBorderThickness (1.4f);
            add ("Application look: stock controls", controls, { 680, 40, 700, 110 });
            linear.setSliderStyle (juce::Slider::LinearHorizontal);
            linear.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            linear.setRange (0.0, 1.0);
            linear.setValue (0.6);
            rotary.setSliderStyle (juce::Slider::Rotary);
            rotary.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            rotary.setRange (0.0, 1.0);
            rotary.setValue (0.35);
            tick.setButtonText ("Tick box on");
            tick.setToggleState (true, juce::dontSendNotification);
            untick.setButtonText ("Tick box off");
            textButton.setButtonText ("TEXT BUTTON");
            for (auto* c : std::initializer_list<juce::Component*> { &linear, &rotary, &tick, &untick, &textButton })
                controls.addAndMakeVisible (c);
            linear.setBounds (15, 20, 200, 40);
            rotary.setBounds (230, 5, 100, 100);
            tick.setBounds (345, 15, 150, 26);
            untick.setBounds (345, 50, 150, 26);
            textButton.setBounds (520, 35, 160, 34);

            dropDown.setItems ({ "Spectrogram", "", "Fft Spectrum", "Vectorscope" });
            dropDown.setSelectedItemIndex (1);
            add ("Drop-down", dropDown, { 20, 190, 220, 34 });
            compact.setItems ({ "Compact" });
            compact.setCompactStyle();
            compact.setFontHeight (12.0f);
            add ("Compact drop-down", compact, { 20, 260, 160, 26 });
            popup = std::make_unique<PopupPreview> (dropDown);
            add ("Drop-down menu", *popup, { 260, 190, 220, 160 });

            for (auto* b : { &okButton, &cancelButton, &narrowButton })
                b->setLookAndFeel (&pillLook);
            okButton.setButtonText ("Save preset");
            cancelButton.setButtonText ("Cancel");
            cancelButton.setEnabled (false);
            narrowButton.setButtonText ("x");
            add ("Dialog pills (enabled, disabled, narrow)", okButton, { 500, 190, 160, 36 });
            add ({}, cancelButton, { 500, 240, 160, 36 });
            add ({}, narrowButton, { 680, 190, 36, 36 });

            divider.setBounds (740, 190, 10, 160);
            add ("Dividers", divider, divider.getBounds());
            rowDivider.orientation = ColumnResizeDividerComponent::horizontal;
            add ({}, rowDivider, { 770, 190, 160, 10 });

            label.setText ("Themed label");
            add ("Label", label, { 960, 190, 300, 30 });
            accentLabel.setText ("Accent label");
            accentLabel.setTextColour (Palette::get (Palette::accentColour));
            add ({}, accentLabel, { 960, 230, 300, 30 });

            shortName.setText ("Short name");
            longName.setText ("A preset name far too long to fit into the space it has here");
            for (auto* n : { &shortName, &longName })
            {
                n->setHorizontalInsets (10, 10);
                n->setFont (juce::Font (juce::FontOptions (14.0f, juce::Font::bold)));
            }
            add ("Scrolling name labels", shortName, { 960, 290, 260, 24 });
            add ({}, longName, { 960, 320, 260, 24 });

            lockOn.lockToggle.setToggleState (true, juce::dontSendNotification);
            add ("Lock buttons (off, on)", lockOff, { 1240, 190, 28, 28 });
            add ({}, lockOn, { 1280, 190, 28, 28 });

            // Frosted card and drawer over a colourful backdrop.
            add ("Frosted card over stripes", backdrop, { 20, 400, 660, 460 });
            card.applyDefaultLook();
            backdrop.addAndMakeVisible (card);
            card.setBounds (30, 30, 260, 160);

            drawerHost.topInset = 40;
            drawerHost.panelWidth = 300;
            auto content = std::make_unique<LabelComponent>();
            content->setText ("Drawer content");
            drawerHost.setContent (std::move (content));
            backdrop.addChildComponent (drawerHost);
        }

        ~Page() override
        {
            for (auto* b : { &okButton, &cancelButton, &narrowButton })
                b->setLookAndFeel (nullptr);
            setLookAndFeel (nullptr);
        }

        void add (const juce::String& caption, juce::Component& c, juce::Rectangle<int> bounds)
        {
            if (caption.isNotEmpty())
            {
                captions.push_back (std::make_unique<Caption> (caption));
                addAndMakeVisible (*captions.back());
                captions.back()->setBounds (bounds.getX(), bounds.getY() - 20, 400, 18);
            }
            addAndMakeVisible (c);
            c.setBounds (bounds);
        }

        /** Runs what needs a laid-out parent: backdrop captures and the drawer's slide. */
        void settle()
        {
            auto area = card.getBounds();
            card.captureBackdrop (&backdrop, area);

            juce::int64 now = 0;
            drawerHost.setClock ([&now] { return now; });
            drawerHost.updateBoundsInParent();
            drawerHost.show();
            now += RightSlidePanelHost::animationMs;
            drawerHost.advanceAnimation();
        }

        void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

        DozEzoLookAndFeel lookAndFeel;
        DialogPillButtonLookAndFeel pillLook;
        std::vector<std::unique_ptr<Caption>> captions;
        RoundedPanelBase plainPanel { 15.0f }, backingPanel { 15.0f }, borderOnly { 15.0f }, controls { 15.0f };
        juce::Slider linear, rotary;
        juce::ToggleButton tick, untick;
        juce::TextButton textButton;
        RoundedDropDownContainer dropDown, compact;
        std::unique_ptr<PopupPreview> popup;
        juce::TextButton okButton, cancelButton, narrowButton;
        ColumnResizeDividerComponent divider, rowDivider;
        LabelComponent label, accentLabel;
        ScrollingNameLabel shortName, longName;
        LockButtonComponent lockOff, lockOn;
        Backdrop backdrop;
        FrostedGlassCard card;
        RightSlidePanelHost drawerHost;
    };
} // namespace

juce::Image renderWidgetGallery (bool lightTheme)
{
    auto& manager = Theme::ThemeManager::getInstance();
    ThemeSeeds seeds;
    if (lightTheme)
    {
        seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
        seeds.sunlightPanelBacking = true;
    }
    manager.setSeeds (seeds);

    Page page;
    page.setSize (pageWidth, pageHeight);
    page.settle();
    return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
}
