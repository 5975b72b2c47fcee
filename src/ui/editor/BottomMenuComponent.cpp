/*
 * Builds a toggle button with an arrow on it and keeps a menu card in step with them. A click on
 * either reaches buttonClicked, where the MENU button's toggle state decides whether the card is
 * placed and shown or hidden. The card reports its own dismissal through onDismiss, which leads to
 * closeMenu, so the button, arrow, menuOpen and card change together on both paths.
 */
#include "ui/editor/BottomMenuComponent.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"

namespace
{
LanguageTextTable bottomMenuButtonText = { "MENU", "МЕНЮ", "メニュー", "MENU", "MENÜ", "MENÚ", "MENU" };

constexpr int bottomMenuButtonHeight = 30;
} // namespace

BottomMenuComponent::BottomMenuComponent (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processor)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , withAudioSettings (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
{
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addListener (this);

    menuButton = std::make_unique<HorizontalButton> ("MENU");
    // Small enough to leave the arrow at the right end room in every language.
    menuButton->setFontHeight (menuFontHeight);
    addAndMakeVisible (*menuButton);
    menuButton->addListener (this);

    menuArrow = std::make_unique<ArrowButtonComponent>();
    menuArrow->setArrowPointsDown (false);
    addAndMakeVisible (*menuArrow);
    menuArrow->arrowToggle.addListener (this);

    popup = std::make_unique<BottomMenuPopup> (parameters, withAudioSettings);
    popup->setVisible (false);
    // The safe pointer turns a dismissal after the control is gone into nothing.
    popup->onDismiss = [safe = safeThis]
    {
        if (auto* control = safe.getComponent())
            control->closeMenu();
    };

    // Gives the button its first localised text; it uses the button and the card, so both must
    // exist by now.
    localeChanged();
}

BottomMenuComponent::~BottomMenuComponent()
{
    LocaleManager::getInstance().removeListener (this);
    popup->onDismiss = nullptr;
    menuButton->removeListener (this);
    menuArrow->arrowToggle.removeListener (this);
}

void BottomMenuComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto bh = juce::jmin (h, bottomMenuButtonHeight);
    // In a control 100 by 40, the button sits at y 5 with height 30 and the arrow at x 76, y 10,
    // which leaves 4 px to its right.
    menuButton->setBounds (0, (h - bh) / 2, w, bh);
    menuArrow->setBounds (w - 24, (h - bh) / 2 + (bh - arrowSize) / 2, arrowSize, arrowSize);
    menuArrow->toFront (false);
}

void BottomMenuComponent::buttonClicked (juce::Button* button)
{
    if (button == &menuArrow->arrowToggle)
    {
        // The arrow acts as MENU: the button's click below opens or closes the card.
        menuButton->setSelected (!menuButton->getToggleState(), juce::sendNotificationSync);
        return;
    }
    if (button != menuButton.get())
        return;

    // menuOpen must be set before positionMenuPopup, which returns at once while it is false.
    menuOpen = menuButton->getToggleState();
    menuArrow->setArrowPointsDown (menuOpen);
    menuArrow->repaint();
    if (menuOpen)
    {
        positionMenuPopup();
        popup->setVisible (true);
        popup->toFront (true);
    }
    else
    {
        popup->setVisible (false);
    }
}

void BottomMenuComponent::closeMenu()
{
    menuOpen = false;
    // Without a notification, so that resetting the toggle does not lead back into buttonClicked.
    menuButton->setSelected (false, juce::dontSendNotification);
    menuArrow->setArrowPointsDown (false);
    menuArrow->repaint();
    popup->setVisible (false);
}

void BottomMenuComponent::positionMenuPopup()
{
    if (!menuOpen || popup == nullptr)
        return;

    juce::Component* target = nullptr;
    if (auto* parent = getParentComponent())
        target = parent->getParentComponent();
    if (target == nullptr)
        target = getTopLevelComponent();
    // Moves the card only when its parent differs, so later openings just set new bounds.
    if (popup->getParentComponent() != target)
        target->addAndMakeVisible (*popup);

    const auto height = BottomMenuPopup::cardHeight (withAudioSettings);
    const auto here = target->getLocalArea (this, getLocalBounds());
    // With a card 250 high, a control whose top is at 300 gives 46. At 200 it gives -54, so the
    // card goes below the control instead.
    auto top = here.getY() - height - popupGap;
    if (top < 0)
        top = here.getBottom() + popupGap;
    popup->setBounds (here.getX(), top, BottomMenuPopup::cardWidth, height);
}

void BottomMenuComponent::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            if (auto* control = safe.getComponent())
                control->localeChanged(); });
        return;
    }

    const auto text = pickLocalisedText (bottomMenuButtonText, parameters);
    menuButton->setStateTexts (text, text);
    menuButton->repaint();
    popup->localeChanged();
}

void BottomMenuComponent::refreshTheme()
{
    menuButton->refreshTheme();
    popup->refreshTheme();
    menuArrow->repaint();
    repaint();
}
