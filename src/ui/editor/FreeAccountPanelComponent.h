#pragma once

// The account and about drawer's content: a title, the maker's contact links (e-mail, community
// server, website), the software version with a button that asks the editor for an update check,
// the rights notice, the two trademark notices and a close button. The editor does the update
// check and the closing through the two callbacks; an empty callback makes its button do nothing.
//
// The addresses are settings of the build (empty by default): a link whose address is empty is
// not shown (nor the contact heading when no link is), and without a service address the update
// button is disabled with a tooltip saying that this build cannot check for updates. A link opens
// through the desktop launcher with the address as one argument, never through a shell. Message
// thread; localeChanged always posts its work.

#include "services/SystemLauncher.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class TargetRegistry;

// juce::Component is already a juce::MouseListener.
class FreeAccountPanelComponent : public juce::Component,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener
{
public:
    /** A hyperlink that opens its address with the launcher instead of JUCE's shell-based opener. */
    class LauncherLink : public juce::HyperlinkButton
    {
    public:
        LauncherLink (const juce::String& text, const juce::String& target, FreeAccountPanelComponent& owner);
        const juce::String& getTarget() const noexcept { return target; }
        void setTarget (const juce::String& newTarget) { target = newTarget; }

    protected:
        void clicked() override;

    private:
        juce::String target;
        FreeAccountPanelComponent& owner;
    };

    /** The addresses the panel shows and uses; an empty one hides its link (or, for the service,
        disables the update check). */
    struct Addresses
    {
        juce::String contactEmail, communityInvite, website, service;

        /** The build's settings. */
        static Addresses fromSettings();
    };

    static constexpr int defaultWidth = 480;
    static constexpr int defaultHeight = 500;

    FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* parameters, bool reserved);
    ~FreeAccountPanelComponent() override;

    /** Shows the links that have an address and enables the update check only with a service. */
    void setAddresses (const Addresses& addresses);

    void registerDemoTargets (TargetRegistry& registry);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;
    void parentHierarchyChanged() override;

    std::function<void()> onCheckForUpdates;
    std::function<void()> onCloseRequested;
    bool hostedInDrawer = false;

    /** Opens the links; tests substitute a recording one. */
    std::shared_ptr<SystemLauncher> launcher;

    //==============================================================================
    juce::Label& getTitle() noexcept { return title; }
    juce::Label& getContactHeading() noexcept { return contactHeading; }
    LauncherLink& getEmailLink() noexcept { return emailLink; }
    LauncherLink& getCommunityLink() noexcept { return communityLink; }
    LauncherLink& getWebsiteLink() noexcept { return websiteLink; }
    juce::Label& getSoftwareHeading() noexcept { return softwareHeading; }
    HorizontalButton* getCheckForUpdatesButton() const noexcept { return checkForUpdatesButton.get(); }
    juce::Label& getVersionLine() noexcept { return versionLine; }
    juce::Label& getRightsNotice() noexcept { return rightsNotice; }
    juce::Label& getTrademarkLine1() noexcept { return trademarkLine1; }
    juce::Label& getTrademarkLine2() noexcept { return trademarkLine2; }
    juce::TextButton* getCloseButton() const noexcept { return closeButton.get(); }

private:
    void applyColours();
    void applyTexts();
    void applyUpdateAvailability();
    void runCallback (const std::function<void()>& callback);

    juce::Label title;
    juce::Label contactHeading;
    LauncherLink emailLink;
    LauncherLink communityLink;
    LauncherLink websiteLink;
    juce::Label softwareHeading;
    std::unique_ptr<HorizontalButton> checkForUpdatesButton;
    juce::Label versionLine;
    juce::Label rightsNotice;
    juce::Label trademarkLine1;
    juce::Label trademarkLine2;
    std::unique_ptr<juce::TextButton> closeButton;
    bool updateServiceAvailable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreeAccountPanelComponent)
};
