/*
 * Builds the account panel's texts, links and two buttons, lays them out by hand and keeps texts,
 * colours and availability up to date. setAddresses decides which links show: it fills them, hides
 * those with an empty target, notes whether a service exists and lays out again. The constructor
 * therefore creates the buttons first, then sets the addresses, and sets the size last. A click
 * ends in the launcher or in one of the two public callbacks, both looked up at the moment of the
 * click. Theme and parent changes lead to applyColours, a locale change to applyTexts through a
 * posted message.
 */
#include "ui/editor/FreeAccountPanelComponent.h"

#include "services/ServiceSettings.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/RightSlidePanelHost.h"

namespace
{
// Inset on all four sides: a 480 px wide panel leaves rows of 480 - 28 = 452 px.
constexpr int accountMargin = 14;

// The text is looked up once per call, so a label set from it does not follow a language change by
// itself; applyTexts has to set it again.
juce::String accountText (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

// Sets everything but the colour, which applyColours gives once the ground is known.
void styleAccountLabel (juce::Label& label, const juce::String& text, float height, bool bold)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (InterfaceFonts::font (height, bold ? juce::Font::bold : juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    // JUCE may squeeze a text to 60 % of its width before it shortens it, which helps the long
    // trademark lines fit their single row.
    label.setMinimumHorizontalScale (0.6f);
}

// An empty address stays empty. A bare "mailto:" would count as a target, and setAddresses would
// show a link that leads nowhere.
juce::String mailTarget (const juce::String& address)
{
    return address.isEmpty() ? juce::String() : "mailto:" + address;
}
} // namespace

FreeAccountPanelComponent::Addresses FreeAccountPanelComponent::Addresses::fromSettings()
{
    // The order must match the members of Addresses (e-mail, community, website, service). All
    // four are strings, so a swapped pair would still compile.
    return { ServiceSettings::contactEmail, ServiceSettings::communityInviteUrl, ServiceSettings::webSiteUrl, ServiceSettings::apiBaseUrl };
}

//==============================================================================
FreeAccountPanelComponent::LauncherLink::LauncherLink (const juce::String& linkText, const juce::String& targetToOpen, FreeAccountPanelComponent& ownerToUse)
    : juce::HyperlinkButton (linkText, juce::URL())
    , target (targetToOpen)
    , owner (ownerToUse)
{
    // The false keeps the font at 14 px instead of letting JUCE fit it to the button's height.
    setFont (InterfaceFonts::font (14.0f), false, juce::Justification::centredLeft);
    setTooltip (juce::String());
}

// The base class's clicked is deliberately not called, so its own opener never runs. The launcher
// is read from the owner on each click, so one substituted after construction takes effect; with
// no launcher or no target the click does nothing.
void FreeAccountPanelComponent::LauncherLink::clicked()
{
    if (target.isNotEmpty() && owner.launcher != nullptr)
        owner.launcher->open (target);
}

//==============================================================================
FreeAccountPanelComponent::FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* parameters, bool reserved)
    : launcher (SystemLauncher::desktop())
    , emailLink ({}, {}, *this)
    , communityLink ("Velmora Discord Server", {}, *this)
    , websiteLink ({}, {}, *this)
{
    // Neither argument is used, so a null parameter tree makes no difference here.
    juce::ignoreUnused (parameters, reserved);

    styleAccountLabel (title, accountText ("accountpanel_title"), 16.0f, true);
    styleAccountLabel (contactHeading, accountText ("accountpanel_contact"), 16.0f, true);
    styleAccountLabel (softwareHeading, accountText ("accountpanel_software_updates"), 16.0f, true);
    // A fixed, untranslated text: applyTexts leaves it alone, so a new version number has to be
    // entered here.
    styleAccountLabel (versionLine, "Version 0.9.16", 10.0f, true);
    styleAccountLabel (rightsNotice, accountText ("copyright_notice"), 10.0f, true);
    styleAccountLabel (trademarkLine1, "VST is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.", 10.0f, false);
    styleAccountLabel (trademarkLine2, "ASIO is a trademark of Steinberg Media Technologies GmbH, Registered in Europe and other countries.", 10.0f, false);

    for (juce::Component* child : std::initializer_list<juce::Component*>{ &title, &contactHeading, &emailLink, &communityLink, &websiteLink, &softwareHeading })
        addAndMakeVisible (child);

    // Both click handlers capture this instead of a raw pointer. It turns null when the panel is
    // deleted, and a handler that runs after that does nothing.
    const auto safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this);
    checkForUpdatesButton = std::make_unique<HorizontalButton> (accountText ("accountpanel_check_for_updates"));
    checkForUpdatesButton->setFontHeight (14.0f);
    checkForUpdatesButton->setClickingTogglesState (false);
    // The callback is fetched from the panel at click time, so the editor can assign it after
    // construction.
    checkForUpdatesButton->onClick = [safe]
    {
        if (auto* panel = safe.getComponent())
            panel->runCallback (panel->onCheckForUpdates);
    };
    addAndMakeVisible (*checkForUpdatesButton);

    // Added after the rows above, so these labels lie in front where the footer overlaps them on a
    // short panel. The close button comes last and stays in front of everything.
    for (auto* label : { &versionLine, &rightsNotice, &trademarkLine1, &trademarkLine2 })
        addAndMakeVisible (label);

    closeButton = std::make_unique<juce::TextButton> ("X");
    closeButton->onClick = [safe]
    {
        if (auto* panel = safe.getComponent())
            panel->runCallback (panel->onCloseRequested);
    };
    addAndMakeVisible (*closeButton);

    applyColours();
    // Needs the update button to exist already. The layout it triggers runs on a panel still 0 by
    // 0, where the rows shrink to nothing; setSize below brings the real one.
    setAddresses (Addresses::fromSettings());
    LocaleManager::getInstance().addListener (this);
    setSize (defaultWidth, defaultHeight);
}

// Can be called again at any time, since it works out every visibility afresh. The community link
// keeps the caption from the constructor and changes only its target, while the website address
// serves as both caption and target.
void FreeAccountPanelComponent::setAddresses (const Addresses& addresses)
{
    emailLink.setButtonText (addresses.contactEmail);
    emailLink.setTarget (mailTarget (addresses.contactEmail));
    communityLink.setTarget (addresses.communityInvite);
    websiteLink.setButtonText (addresses.website);
    websiteLink.setTarget (addresses.website);

    auto anyLink = false;
    for (auto* link : { &emailLink, &communityLink, &websiteLink })
    {
        // isVisible reports the link's own flag, not whether it is on screen, so the heading is
        // decided correctly even before the panel has a parent.
        link->setVisible (link->getTarget().isNotEmpty());
        anyLink = anyLink || link->isVisible();
    }
    contactHeading.setVisible (anyLink);

    updateServiceAvailable = addresses.service.isNotEmpty();
    applyUpdateAvailability();
    // The size has not changed, so JUCE would not lay out by itself, yet the community link's
    // place depends on whether the e-mail link shows.
    resized();
}

// Works from the stored flag, so applyTexts can call it to renew the tooltip in another language
// without knowing the addresses.
void FreeAccountPanelComponent::applyUpdateAvailability()
{
    if (checkForUpdatesButton == nullptr)
        return;
    checkForUpdatesButton->setEnabled (updateServiceAvailable);
    checkForUpdatesButton->setTooltip (updateServiceAvailable ? juce::String() : accountText ("accountpanel_updates_unavailable"));
}

FreeAccountPanelComponent::~FreeAccountPanelComponent()
{
    // Leaves the listener list before any member goes. A text update that is already posted finds
    // its safe pointer null and is dropped.
    LocaleManager::getInstance().removeListener (this);
    closeButton = nullptr;
    checkForUpdatesButton = nullptr;
    onCheckForUpdates = nullptr;
    onCloseRequested = nullptr;
}

void FreeAccountPanelComponent::runCallback (const std::function<void()>& callback)
{
    // Calling an empty std::function throws, so an unassigned callback is skipped.
    if (callback)
        callback();
}

//==============================================================================
void FreeAccountPanelComponent::applyColours()
{
    // In a drawer the texts lie on its glass; elsewhere on the panel's own card.
    const auto beneath = RightSlidePanelHost::groundOf (*this);
    // Must use the same colour as the card in paint; otherwise the contrast is worked out against
    // a ground that is not the one drawn.
    const auto ground = hostedInDrawer ? beneath : Readable::Fill::over (beneath, Palette::get (Palette::windowBackground));
    const auto text = Palette::get (Palette::textPrimary);
    const auto ink = [&ground] (juce::Colour colour)
    { return Readable::textColour (colour, ground); };
    // The footer's dimmer lines stay dimmer than the headings, only as much darker or lighter
    // as reading on the glass takes.
    const auto dim = [&ground] (juce::Colour colour)
    { return Readable::nearestReadableShade (colour, ground, KitColours::glassTextRatio); };

    for (auto* label : { &title, &contactHeading, &softwareHeading })
        label->setColour (juce::Label::textColourId, ink (text));
    for (auto* link : { &emailLink, &communityLink, &websiteLink })
        link->setColour (juce::HyperlinkButton::textColourId, ink (text));
    // Alpha 0xE6 is 230 of 255, about 90 %, and 0xCC below is 204, or 80 %, so the rights notice
    // starts out fainter than the version before both are adjusted for reading.
    versionLine.setColour (juce::Label::textColourId, dim (text.withAlpha ((juce::uint8) 0xE6)));
    rightsNotice.setColour (juce::Label::textColourId, dim (text.withAlpha ((juce::uint8) 0xCC)));
    for (auto* label : { &trademarkLine1, &trademarkLine2 })
        label->setColour (juce::Label::textColourId, dim (Palette::get (Palette::baseLightGrey)));
}

// hostedInDrawer is a plain field and recolours nothing when set. A host sets it before adding the
// panel, or calls refreshTheme afterwards.
void FreeAccountPanelComponent::parentHierarchyChanged()
{
    // The ground is the drawer's once the panel is in one.
    applyColours();
}

void FreeAccountPanelComponent::refreshTheme()
{
    applyColours();
    if (checkForUpdatesButton != nullptr)
        checkForUpdatesButton->refreshTheme();
    repaint();
}

// Renews only what comes from the locale table; the version, the trademark lines and the link
// captions stay as they are.
void FreeAccountPanelComponent::applyTexts()
{
    title.setText (accountText ("accountpanel_title"), juce::dontSendNotification);
    contactHeading.setText (accountText ("accountpanel_contact"), juce::dontSendNotification);
    softwareHeading.setText (accountText ("accountpanel_software_updates"), juce::dontSendNotification);
    if (checkForUpdatesButton != nullptr)
    {
        const auto caption = accountText ("accountpanel_check_for_updates");
        checkForUpdatesButton->setStateTexts (caption, caption);
    }
    // The tooltip of a disabled update button is a translated text too.
    applyUpdateAvailability();
    rightsNotice.setText (accountText ("copyright_notice"), juce::dontSendNotification);
}

void FreeAccountPanelComponent::localeChanged()
{
    // Posted even on the message thread: the locale manager calls its listeners under its lock.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
                                     {
        // The parent is checked when the message runs, not when the language changes: a panel that
        // has none at that moment is skipped.
        if (auto* panel = safe.getComponent(); panel != nullptr && panel->getParentComponent() != nullptr)
            panel->applyTexts(); });
}

//==============================================================================
void FreeAccountPanelComponent::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelAccount, this, {});

    // The registered actions call the same callbacks as the click handlers, without passing
    // through the buttons.
    const auto safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this);
    if (closeButton != nullptr)
        registry.registerButton (UITargetIds::buttonAccountClose, closeButton.get(), [safe]
                                 {
            if (auto* panel = safe.getComponent())
                panel->runCallback (panel->onCloseRequested); },
                                 {});
    if (checkForUpdatesButton != nullptr)
        registry.registerButton (UITargetIds::buttonAccountCheckForUpdates, checkForUpdatesButton.get(), [safe]
                                 {
            if (auto* panel = safe.getComponent())
                panel->runCallback (panel->onCheckForUpdates); },
                                 {});
}

void FreeAccountPanelComponent::paint (juce::Graphics& g)
{
    if (hostedInDrawer)
        return;

    // Outside a drawer the panel carries its own card.
    g.setColour (Palette::get (Palette::windowBackground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 15.0f);
}

void FreeAccountPanelComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto iw = juce::jmax (w - 2 * accountMargin, 0);
    // Lower edge of the inner area: 14 + 472 = 486 at the default height of 500. Below a height of
    // 28 it stays at 14 and the rows get no height.
    const auto innerBottom = accountMargin + juce::jmax (h - 2 * accountMargin, 0);

    // A row at a fixed offset of the inner area, its height clipped to what remains of it.
    const auto row = [innerBottom] (int x, int y, int width, int height)
    {
        // On a panel 200 px high innerBottom is 186: the row at 180 keeps 6 px, and the one at 206
        // moves up to 186 with height 0.
        const auto top = juce::jmin (y, innerBottom);
        return juce::Rectangle<int> (x, top, juce::jmax (width, 0), juce::jlimit (0, height, innerBottom - top));
    };

    // 44 is the button's 30 px plus the margin, so its right edge lines up with that of the rows.
    if (closeButton != nullptr && closeButton->isVisible())
        closeButton->setBounds (w - 44, accountMargin, 30, 30);

    title.setBounds (row (accountMargin, 14, iw, 28));
    contactHeading.setBounds (row (accountMargin, 150, iw, 22));

    // Without an e-mail address the community link takes the e-mail's place at the row's start.
    const auto a = juce::jmax (0, juce::jmin (iw, (iw - 8) / 2));
    // With iw = 452 the e-mail link gets 222 px, the gap 8 and the community link the other 222,
    // starting at x = 244. The gap shrinks first to what is left, so no width turns negative.
    const auto gap = juce::jmin (iw - a, 8);
    emailLink.setBounds (row (accountMargin, 180, a, 22));
    if (emailLink.isVisible())
        communityLink.setBounds (row (accountMargin + a + gap, 180, iw - a - gap, 22));
    else
        communityLink.setBounds (row (accountMargin, 180, iw, 22));
    websiteLink.setBounds (row (accountMargin, 206, iw, 22));

    // By default the heading takes 220 px and the button 180 of the remaining 232.
    const auto s = juce::jmin (iw, 220);
    softwareHeading.setBounds (row (accountMargin, 256, s, 30));
    if (checkForUpdatesButton != nullptr)
        checkForUpdatesButton->setBounds (row (accountMargin + s, 256, juce::jmin (iw - s, 180), 30));

    // The footer hangs from the bottom edge and may overlap the rows above on a short panel.
    auto footer = juce::Rectangle<int> (accountMargin, 0, iw, juce::jmin (juce::jmax (h - 2 * accountMargin, 0), 82));
    // At the default height the footer is 82 px high and starts at 500 - 14 - 82 = 404. Its four
    // lines use 66 px, which leaves 16 free below them.
    footer.setY (h - accountMargin - footer.getHeight());
    for (auto [label, height] : { std::pair{ &versionLine, 15 }, std::pair{ &rightsNotice, 15 }, std::pair{ &trademarkLine1, 18 }, std::pair{ &trademarkLine2, 18 } })
        label->setBounds (footer.removeFromTop (juce::jmin (height, footer.getHeight())));
}
