#include "services/UpdateDialog.h"

namespace
{
constexpr int width = 450;
constexpr int openHeight = 480;
constexpr int closedHeight = 220;
} // namespace

UpdateDialog::UpdateDialog (const VersionCheckService::VersionInfo& infoIn, bool userInitiated)
    : info (infoIn)
    , notesExpanded (userInitiated && infoIn.releaseNotes.isNotEmpty())
{
    setSize (width, getPreferredHeight());
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::setPlacement (juce::Rectangle<int> area, std::function<juce::Rectangle<int>()> provider)
{
    hasPlacement = true;
    placementArea = area;
    placementAreaProvider = std::move (provider);
}

int UpdateDialog::getPreferredHeight() const
{
    return notesExpanded ? openHeight : closedHeight;
}

void UpdateDialog::updateBoundsInParent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    juce::Rectangle<int> bounds;
    if (hasPlacement)
    {
        auto area = placementAreaProvider ? placementAreaProvider() : placementArea;
        if (area.getWidth() < 1 || area.getHeight() < 1)
            area = { 0, 24, parent->getWidth(), juce::jmax (parent->getHeight() - 24, 0) };

        const auto w = juce::jmax (1, juce::jmin (area.getWidth() - 24, 520));
        const auto h = juce::jmax (1, juce::jmin (area.getHeight() - 24, getPreferredHeight()));
        bounds = { area.getX() + area.getWidth() / 2 - w / 2, area.getY() + 12, w, h };
    }
    else
    {
        const auto w = juce::jmin (parent->getWidth() - 48, width);
        const auto h = juce::jmin (parent->getHeight() - 64, getPreferredHeight());
        bounds = { 24, juce::jmax (parent->getHeight() - h - 40, 24), w, h };
    }

    if (bounds != getBounds())
        setBounds (bounds);
}

void UpdateDialog::scheduleFrostedBackgroundCapture() {}
