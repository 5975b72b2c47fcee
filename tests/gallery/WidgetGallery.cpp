/*
 * Lays out one page of widget specimens, each fixed in a chosen state and placed at absolute
 * coordinates under a small caption. The page's constructor configures the members and passes them
 * to add(), which attaches and places them, and then calls addSecondPart() for the rest. What
 * depends on a finished layout, the frosted card's picture of its backdrop and the opened drawer,
 * waits for settle(), which the registration runs as a separate step on the built page. The
 * widgets take their look from the page unless they are given their own, so both look objects have
 * to outlive them.
 */
#include "GalleryPage.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/ButtonLabelContainer.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/HorizontalSliderContainer.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RightSlidePanelHost.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ScrollingNameLabel.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/widgets/WidgetIcons.h"

namespace
{
// The exhibits have fixed bounds and do not follow this size; one placed beyond it would be cut
// off.
constexpr int pageWidth = 1400;
constexpr int pageHeight = 1180;

/** A caption above each exhibit. */
struct Caption : juce::Component
{
    explicit Caption (juce::String textIn)
        : text (std::move (textIn))
    {
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (Palette::get (Palette::textPrimary).withAlpha (0.6f));
        g.setFont (InterfaceFonts::font (12.0f));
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
        // Stripes are 30 wide and the four colours repeat. The extra one covers the remainder when
        // the width is no multiple of 30: at 100 wide, 100 / 30 + 1 = 4 stripes reach 120.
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
    // Keeps a reference to the drop-down and asks it for its look at every paint, so the drop-down
    // must outlive the preview.
    explicit PopupPreview (RoundedDropDownContainer& ownerIn)
        : owner (ownerIn)
    {
    }
    void paint (juce::Graphics& g) override
    {
        // Casting to a reference throws std::bad_cast if the combo box carries any other look, so
        // the preview cannot quietly draw the wrong menu.
        auto& lf = dynamic_cast<RoundedDropDownContainer::DropDownLookAndFeel&> (owner.getComboBox().getLookAndFeel());
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());
        struct Item
        {
            const char* text;
            bool separator, active, highlighted, ticked, sub;
            const char* shortcut;
        };
        // One row for each case the look has to draw: ticked, highlighted with a shortcut,
        // separator, inactive and with a submenu. The flags stand in the order in which Item
        // declares them.
        const Item items[] = { { "Spectrogram", false, true, false, true, false, "" },
                               { "Fft Spectrum", false, true, true, false, false, "ctrl+f" },
                               { "", true, true, false, false, false, "" },
                               { "Inactive entry", false, false, false, false, false, "" },
                               { "More", false, true, false, false, true, "" } };
        // With 2 between rows they start at y = 6, 34, 62, 72 and 100. The separator takes 8
        // instead of 26, and the last row ends at 126, inside the preview's 160.
        auto y = 6;
        for (const auto& item : items)
        {
            const auto h = item.separator ? 8 : 26;
            // The two null pointers stand for no icon and no text colour of the item's own.
            lf.drawPopupMenuItem (g, { 4, y, getWidth() - 8, h }, item.separator, item.active, item.highlighted, item.ticked, item.sub, item.text, item.shortcut, nullptr, nullptr);
            y += h + 2;
        }
    }
    RoundedDropDownContainer& owner;
};

// Owns all exhibits as members. Component parents do not own their children, so what is shown
// lives exactly as long as the page.
struct Page : juce::Component
{
    Page()
    {
        // Children without a look of their own find this one through their parent, so it reaches
        // the exhibits as they are added.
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
        // The panel is an exhibit itself and also the parent of the five stock controls below.
        controls.setBorderThickness (1.4f);
        add ("Application look: stock controls", controls, { 680, 40, 700, 110 });
        linear.setSliderStyle (juce::Slider::LinearHorizontal);
        linear.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        linear.setRange (0.0, 1.0);
        // A juce::Slider limits a value to its range, so the range has to be set before the value.
        linear.setValue (0.6);
        rotary.setSliderStyle (juce::Slider::Rotary);
        rotary.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        rotary.setRange (0.0, 1.0);
        rotary.setValue (0.35);
        tick.setButtonText ("Tick box on");
        // The state is set without telling listeners, as nothing on the page has to react to it.
        tick.setToggleState (true, juce::dontSendNotification);
        untick.setButtonText ("Tick box off");
        textButton.setButtonText ("TEXT BUTTON");
        // These are children of the panel, so the bounds below count from its corner: the linear
        // slider at (15, 20) appears at (695, 60) on the page.
        for (auto* c : std::initializer_list<juce::Component*>{ &linear, &rotary, &tick, &untick, &textButton })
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
        // The preview borrows the look of the first drop-down, not of the compact one, and is as
        // wide as that drop-down (220).
        popup = std::make_unique<PopupPreview> (dropDown);
        add ("Drop-down menu", *popup, { 260, 190, 220, 160 });

        // A look set on the button itself wins over the one inherited from the page. The
        // destructor has to take it off again.
        for (auto* b : { &okButton, &cancelButton, &narrowButton })
            b->setLookAndFeel (&pillLook);
        okButton.setButtonText ("Save preset");
        cancelButton.setButtonText ("Cancel");
        cancelButton.setEnabled (false);
        narrowButton.setButtonText ("x");
        add ("Dialog pills (enabled, disabled, narrow)", okButton, { 500, 190, 160, 36 });
        // An empty caption adds no label, so the caption of the group's first exhibit speaks for
        // those that follow it.
        add ({}, cancelButton, { 500, 240, 160, 36 });
        add ({}, narrowButton, { 680, 190, 36, 36 });

        // The bounds are set here and read back for add(), which needs them to place the caption
        // as well.
        divider.setBounds (740, 190, 10, 160);
        add ("Dividers", divider, divider.getBounds());
        // A horizontal divider is wide and low, so its bounds swap the sides: 160 by 10 instead of
        // 10 by 160.
        rowDivider.orientation = ColumnResizeDividerComponent::horizontal;
        add ({}, rowDivider, { 770, 190, 160, 10 });

        label.setText ("Themed label");
        add ("Label", label, { 960, 190, 300, 30 });
        accentLabel.setText ("Accent label");
        // The accent colour is read from the palette once, while the page is being built.
        accentLabel.setTextColour (Palette::get (Palette::accentColour));
        add ({}, accentLabel, { 960, 230, 300, 30 });

        shortName.setText ("Short name");
        longName.setText ("A preset name far too long to fit into the space it has here");
        // Both names get the same insets, font and size, so only the text's length tells them
        // apart: one fits into 260 pixels, the other does not.
        for (auto* n : { &shortName, &longName })
        {
            n->setHorizontalInsets (10, 10);
            n->setFont (juce::Font (juce::FontOptions (14.0f, juce::Font::bold)));
        }
        add ("Scrolling name labels", shortName, { 960, 290, 260, 24 });
        add ({}, longName, { 960, 320, 260, 24 });

        // Only this one is switched on; the other button shows the state it is built with.
        lockOn.lockToggle.setToggleState (true, juce::dontSendNotification);
        add ("Lock buttons (off, on)", lockOff, { 1240, 190, 28, 28 });
        add ({}, lockOn, { 1280, 190, 28, 28 });

        // Frosted card and drawer over a colourful backdrop.
        add ("Frosted card over stripes", backdrop, { 20, 400, 660, 460 });
        card.applyDefaultLook();
        // The card is a child of the stripes, so its bounds count from their corner: (30, 30) is
        // (50, 430) on the page. settle() relies on this when it passes the card's bounds as the
        // area to capture.
        backdrop.addAndMakeVisible (card);
        card.setBounds (30, 30, 260, 160);

        // Both values are set before settle() lets the host work out its bounds and open.
        drawerHost.topInset = 40;
        drawerHost.panelWidth = 300;
        auto content = std::make_unique<LabelComponent>();
        content->setText ("Drawer content");
        // The host takes over the content, and the local pointer is empty afterwards.
        drawerHost.setContent (std::move (content));
        // Added without being made visible: the drawer stays closed until settle() shows it, after
        // the card has taken its picture.
        backdrop.addChildComponent (drawerHost);

        addSecondPart();
    }

    // Carries on the constructor's work in the right half of the page, from x = 700 and below y =
    // 400. It runs once, as a second call would append the icon toggles and pills again.
    void addSecondPart()
    {
        // Icon toggles: every style off, then disc and accent disc on, and a pulsing disc.
        const int styles[] = { ToggleIconButtonComponent::disc, ToggleIconButtonComponent::glassDisc, ToggleIconButtonComponent::outlineCircle, ToggleIconButtonComponent::accentDisc, ToggleIconButtonComponent::ringedDisc, ToggleIconButtonComponent::flat };
        // Indices 0 to 5 walk through the styles array; 6 to 8 lie beyond its end and take their
        // style from the conditional below. At 46 apart the nine buttons, 36 wide, run from x =
        // 700 to 1104.
        for (int i = 0; i < 9; ++i)
        {
            // The widget lives on the heap and the vector holds only its pointer. The page keeps
            // the widget's address as a child, and that address stays the same when the vector
            // grows.
            auto& t = *iconToggles.emplace_back (std::make_unique<ToggleIconButtonComponent>());
            t.setDisplayStyle (i < 6 ? styles[i] : (i == 6 ? ToggleIconButtonComponent::disc : i == 7 ? ToggleIconButtonComponent::accentDisc
                                                                                                      : ToggleIconButtonComponent::disc));
            // Only the seventh and eighth are on. The ninth stays off, since its subject is the
            // pulse.
            t.setToggleState (i == 6 || i == 7, juce::dontSendNotification);
            add (i == 0 ? "Icon toggles: six styles off; disc and accent on; pulsing" : juce::String(), t, { 700 + i * 46, 420, 36, 36 });
        }
        // back() is the ninth button, the last one the loop added. The ticks are given by hand, so
        // the pulse is already under way when the page is first drawn.
        iconToggles.back()->setPulsing (true);
        for (int i = 0; i < 30; ++i)
            iconToggles.back()->tick();

        // Text pills.
        struct PillCase
        {
            const char* text;
            bool on, enabled, tab, solid, plain;
        };
        // The flags are on, enabled, tab, solid and plain, in that order. DISABLED is on as well,
        // so it shows how a selected pill looks when it cannot be used.
        const PillCase pills[] = { { "OFF", false, true, false, false, false }, { "ON", true, true, false, false, false }, { "DISABLED", true, false, false, false, false }, { "TAB", true, true, true, false, false }, { "SOLID", false, true, false, true, false }, { "PLAIN ON", true, true, false, false, true } };
        int x = 700;
        for (const auto& c : pills)
        {
            auto& b = *textPills.emplace_back (std::make_unique<HorizontalButton> (c.text));
            b.setSelected (c.on, juce::dontSendNotification);
            b.setEnabled (c.enabled);
            // This call takes no argument and can only turn the indicator on, so it is made just
            // for the tab case; the same goes for disableHighlightFill().
            if (c.tab)
                b.showTabIndicator();
            b.setSolidFill (c.solid);
            if (c.plain)
                b.disableHighlightFill();
            // x equals 700 only for the first pill, so the row gets a single caption. The tab pill
            // is 36 high instead of 30. With a step of 110 the six pills end at x = 1350.
            add (x == 700 ? "Horizontal buttons: off, on, disabled, tab, solid, plain" : juce::String(), b, { x, 490, 100, c.tab ? 36 : 30 });
            x += 110;
        }

        // One arrow component serves both directions: switched on it is the up arrow, and the
        // second one, left off, is the down arrow.
        arrowUp.arrowToggle.setToggleState (true, juce::dontSendNotification);
        add ("Arrows (up, down)", arrowUp, { 700, 560, 28, 28 });
        add ({}, arrowDown, { 740, 560, 28, 28 });
        loudToggle.toggle.setToggleState (true, juce::dontSendNotification);
        add ("Toggle button container", loudToggle, { 800, 560, 160, 30 });
        add ("Button label container", buttonCaption, { 1000, 550, 160, 50 });

        // The three buttons share a class and a height of 32. They differ in the glass style, the
        // kind of toggle and the icon, so each call below belongs to what its caption names.
        loudButton.setToggleVisible (true);
        loudButton.setToggleOn (true, false);
        loudButton.setFontHeight (12.0f);
        add ("Buttons with toggles: standard, glass selected, icon with chevron", loudButton, { 700, 630, 180, 32 });
        glassButton.setGlassStyle (true);
        glassButton.setToggleVisible (true);
        // This is the button's own state, which shows it as selected; the first button switches on
        // its inner toggle instead.
        glassButton.setToggleState (true, juce::dontSendNotification);
        add ({}, glassButton, { 890, 630, 180, 32 });
        languageButton.setToggleVisible (true);
        languageButton.setToggleKind (HorizontalButtonWToggle::chevronToggle);
        languageButton.setIconSvg (WidgetIcons::copy());
        add ({}, languageButton, { 1080, 630, 200, 32 });

        // The text is long on purpose, as it has to share 460 pixels with the menu, up and down
        // toggles and the action row.
        presetSelector.setButtonText ("Factory / Warm headphone correction curve for late nights");
        presetSelector.setFontHeight (16.0f);
        // A click leaves the button's on or off state alone, so trying it out does not change the
        // exhibit.
        presetSelector.setClickingTogglesState (false);
        presetSelector.setMenuToggleVisible (true);
        presetSelector.setUpToggleVisible (true);
        presetSelector.setDownToggleVisible (true);
        presetSelector.setActionRowVisible (true);
        // Slots count from 0. The first and third are marked as filled and the middle one is
        // active, so filled and active can be told apart, and the armed copy is shown as well.
        presetSelector.setSlotHasContent (0, true);
        presetSelector.setSlotHasContent (2, true);
        presetSelector.setActiveSlot (1);
        presetSelector.setCopyArmed (true);
        add ("Preset selector (dual toggle)", presetSelector, { 700, 700, 460, 32 });

        wetDry.setRange (0.0, 100.0, 1.0);
        wetDry.setNumDecimalPlaces (0);
        // Synchronous notification lets the slider's listeners run before the call returns, so
        // whatever follows the value is up to date before the first paint.
        wetDry.getSlider().setValue (37.0, juce::sendNotificationSync);
        add ("Knobs (unipolar, bipolar +, bipolar -, disabled)", wetDry, { 700, 770, 100, 130 });
        // The three share a range symmetrical around 0, so a bipolar knob has its zero in the
        // middle. Two of them then get values on either side of it, 3.5 and -4; the disabled one
        // is given none.
        for (auto* knob : { &gainUp, &gainDown, &gainOff })
        {
            knob->setRange (-12.0, 12.0, 0.1);
            knob->enableBipolar();
        }
        gainUp.getSlider().setValue (3.5, juce::sendNotificationSync);
        gainDown.getSlider().setValue (-4.0, juce::sendNotificationSync);
        gainOff.setEnabled (false);
        add ({}, gainUp, { 820, 770, 100, 130 });
        add ({}, gainDown, { 940, 770, 100, 130 });
        add ({}, gainOff, { 1060, 770, 100, 130 });

        // No range is set for either slider container, so the values have to fit the range the
        // container comes with.
        plainSlider.getSlider().setValue (0.65, juce::sendNotificationSync);
        add ("Slider containers (plain, bipolar with icon)", plainSlider, { 700, 940, 260, 44 });
        bipolarSlider.setBipolar (true);
        bipolarSlider.setIcon (WidgetIcons::power(), HorizontalSliderContainer::iconLeft);
        bipolarSlider.getSlider().setValue (0.3, juce::sendNotificationSync);
        add ({}, bipolarSlider, { 980, 940, 260, 44 });

        // Keeps the tooltip a child of the page instead of a window of its own, so that it is
        // drawn as part of the page.
        tooltip.setUsesDesktopWindow (false);
        tooltip.showTip ("Event-driven tooltip: the text of whatever lies under the mouse, wrapped when long.", &plainSlider);
        // The tip is shown first because its width and height are read here, once the text is
        // known. add() then moves it to its fixed place, whatever position showTip() chose.
        add ("Tooltip", tooltip, { 700, 1030, tooltip.getWidth(), tooltip.getHeight() });
    }

    // Takes the looks off while all members still exist. A JUCE look must not be destroyed while a
    // component refers to it, and the page itself, as the base class, outlives its members.
    ~Page() override
    {
        for (auto* b : { &okButton, &cancelButton, &narrowButton })
            b->setLookAndFeel (nullptr);
        setLookAndFeel (nullptr);
    }

    // Places one exhibit, with a caption 18 high starting 20 above it: bounds of (20, 190, 220,
    // 34) put the caption at (20, 170). An exhibit therefore needs 20 free pixels above it. The
    // component is only referenced, so it has to be a member or be owned by one; the captions are
    // owned by the page. Later exhibits lie over earlier ones where they overlap.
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
        // The area is in the backdrop's coordinates, because the card is its child. The capture
        // comes before the drawer opens, so the drawer is not part of the blurred picture.
        auto area = card.getBounds();
        card.captureBackdrop (&backdrop, area);

        juce::int64 now = 0;
        drawerHost.setClock ([&now]
                             { return now; });
        // The bounds are worked out from the parent's size before the drawer is shown, so the
        // slide starts from a valid layout.
        drawerHost.updateBoundsInParent();
        drawerHost.show();
        // Steps over the whole length of the slide at once, so a single advance brings the drawer
        // to its open position without any waiting.
        now += RightSlidePanelHost::animationMs;
        drawerHost.advanceAnimation();
    }

    void paint (juce::Graphics& g) override { g.fillAll (Palette::get (Palette::background)); }

    // The looks are declared before the widgets and are therefore destroyed after them.
    DozEzoLookAndFeel lookAndFeel;
    DialogPillButtonLookAndFeel pillLook;
    std::vector<std::unique_ptr<Caption>> captions;
    RoundedPanelBase plainPanel{ 15.0f }, backingPanel{ 15.0f }, borderOnly{ 15.0f }, controls{ 15.0f };
    juce::Slider linear, rotary;
    juce::ToggleButton tick, untick;
    juce::TextButton textButton;
    RoundedDropDownContainer dropDown, compact;
    // Declared after the drop-down it refers to, so it is destroyed first.
    std::unique_ptr<PopupPreview> popup;
    juce::TextButton okButton, cancelButton, narrowButton;
    ColumnResizeDividerComponent divider, rowDivider;
    LabelComponent label, accentLabel;
    ScrollingNameLabel shortName, longName;
    LockButtonComponent lockOff, lockOn;
    // Parent of the card and the drawer. Both are declared after it, so they are destroyed first
    // and detach themselves from a parent that still exists.
    Backdrop backdrop;
    FrostedGlassCard card;
    RightSlidePanelHost drawerHost;

    // Filled by addSecondPart(), which counts on the pulsing toggle being the last entry.
    std::vector<std::unique_ptr<ToggleIconButtonComponent>> iconToggles;
    std::vector<std::unique_ptr<HorizontalButton>> textPills;
    ArrowButtonComponent arrowUp, arrowDown;
    ToggleButtonContainer loudToggle{ "Loudness" };
    ButtonLabelContainer buttonCaption{ "APPLY", "Caption under the button" };
    HorizontalButtonWToggle loudButton{ "LOUD" }, glassButton{ "GLASS" }, languageButton{ "ENGLISH (EN)" };
    HorizontalButtonWDualToggle presetSelector{ "Preset" };
    RotaryKnobContainer wetDry{ "Wet / Dry" }, gainUp{ "Gain" }, gainDown{ "Output gain" }, gainOff{ "Disabled" };
    HorizontalSliderContainer plainSlider{ "Plain" }, bipolarSlider{ "Bipolar" };
    EventDrivenTooltip tooltip;
};
} // namespace

namespace
{
// The factory sets the size after construction, which moves nothing, as the page has no resized().
// The second function casts without a check and relies on being handed the component that the
// first one made.
const GalleryPageRegistration widgetsPage ("widgets", GalleryPage{ [] (const GalleryOptions&) -> std::unique_ptr<juce::Component>
                                                                   {
                                                                       auto page = std::make_unique<Page>();
                                                                       page->setSize (pageWidth, pageHeight);
                                                                       return page;
                                                                   },
                                                                   [] (juce::Component& page)
                                                                   { static_cast<Page&> (page).settle(); } });
} // namespace
