#include "ThemeChange.h"

#include "PaletteTable.h"
#include "ThemeManager.h"
#include "ThemePersistence.h"
#include "ThemeRefreshable.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <functional>
#include <optional>

namespace
{
    std::function<void (const ThemeSeeds&)>& artworkRequest()
    {
        static std::function<void (const ThemeSeeds&)> request;
        return request;
    }

    std::optional<juce::uint32> lookUp (const ThemeColourMap& map, juce::uint32 argb)
    {
        for (const auto& [oldValue, newValue] : map)
            if (oldValue == argb)
                return newValue;
        return std::nullopt;
    }

    bool isInside (juce::Component* component, const std::vector<juce::Component*>& roots)
    {
        for (auto* c = component; c != nullptr; c = c->getParentComponent())
            if (std::find (roots.begin(), roots.end(), c) != roots.end())
                return true;
        return false;
    }

    // A label whose explicit text colour is this dark would vanish on the theme's dark surfaces.
    constexpr float darkLabelBrightness = 0.2f;
} // namespace

std::vector<juce::uint32> takePaletteSnapshot()
{
    std::vector<juce::uint32> snapshot;
    for (const auto& row : Palette::Table::rows())
        if (row.inRecolourList)
            snapshot.push_back (Palette::get (row.id).getARGB());
    return snapshot;
}

ThemeColourMap buildThemeColourMap (const std::vector<juce::uint32>& before, const std::vector<juce::uint32>& after)
{
    ThemeColourMap map;
    const auto size = std::min (before.size(), after.size());
    for (size_t i = 0; i < size; ++i)
        if (before[i] != after[i] && juce::Colour (before[i]).getAlpha() != 0)
            map.emplace_back (before[i], after[i]);
    return map;
}

namespace
{
    /** The children a component has now, guarded: a refresh or a colour change may add or delete
        children while they are walked. */
    std::vector<juce::Component::SafePointer<juce::Component>> guardedChildren (juce::Component& component)
    {
        std::vector<juce::Component::SafePointer<juce::Component>> children;
        for (auto* child : component.getChildren())
            children.emplace_back (child);
        return children;
    }

    /** The explicit colour changes of one tree, worked out before any is made. */
    using ColourChanges = std::vector<std::function<void()>>;

    void remapColourIds (juce::Component& component, std::initializer_list<int> ids, const ThemeColourMap& map, ColourChanges& changes)
    {
        for (const auto id : ids)
        {
            if (! component.isColourSpecified (id))
                continue;

            const auto current = component.findColour (id).getARGB();
            if (const auto replacement = lookUp (map, current); replacement && *replacement != current)
                changes.push_back ([safe = juce::Component::SafePointer<juce::Component> (&component), id, colour = juce::Colour (*replacement)]
                                   {
                                       if (auto* c = safe.getComponent())
                                           c->setColour (id, colour); });
        }
    }

    /** What the walk changes on each component, from the colours the tree had before the theme
        changed, parent before children. */
    void collectColourChanges (juce::Component* component, const ThemeColourMap& map, ColourChanges& changes)
    {
        if (component == nullptr)
            return;

        if (auto* label = dynamic_cast<juce::Label*> (component))
        {
            auto textIsNew = false;
            if (label->isColourSpecified (juce::Label::textColourId))
            {
                const auto text = label->findColour (juce::Label::textColourId);
                if (text.getFloatAlpha() > 0.5f && text.getBrightness() < darkLabelBrightness)
                {
                    // Already the new theme's text colour: not mapped again.
                    changes.push_back ([safe = juce::Component::SafePointer<juce::Label> (label)]
                                       {
                                           if (auto* l = safe.getComponent())
                                               l->setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary)); });
                    textIsNew = true;
                }
            }

            if (! textIsNew)
                remapColourIds (*label, { juce::Label::textColourId }, map, changes);
            remapColourIds (*label, { juce::Label::backgroundColourId, juce::Label::outlineColourId, juce::Label::textWhenEditingColourId, juce::Label::backgroundWhenEditingColourId, juce::Label::outlineWhenEditingColourId }, map, changes);
        }

        if (auto* themedLabel = dynamic_cast<LabelComponent*> (component))
        {
            // A label that follows a palette colour takes its new value in its own refresh; only a
            // colour of its own is looked up. Its inner label shows that colour and is its own.
            const auto current = themedLabel->getTextColour().getARGB();
            if (themedLabel->getColourIndex() == 0)
                if (const auto replacement = lookUp (map, current); replacement && *replacement != current)
                    changes.push_back ([safe = juce::Component::SafePointer<LabelComponent> (themedLabel), colour = juce::Colour (*replacement)]
                                       {
                                           if (auto* l = safe.getComponent())
                                               l->setTextColour (colour); });
            return;
        }

        if (auto* name = dynamic_cast<ScrollingNameLabel*> (component); name != nullptr && ! name->hasColourProvider())
            if (const auto replacement = lookUp (map, name->getTextColour().getARGB()); replacement && *replacement != name->getTextColour().getARGB())
                changes.push_back ([safe = juce::Component::SafePointer<ScrollingNameLabel> (name), colour = juce::Colour (*replacement)]
                                   {
                                       if (auto* n = safe.getComponent())
                                           n->setTextColour (colour); });

        if (dynamic_cast<juce::TextButton*> (component) != nullptr)
            remapColourIds (*component, { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId, juce::TextButton::textColourOnId }, map, changes);
        else if (dynamic_cast<juce::TextEditor*> (component) != nullptr)
            remapColourIds (*component, { juce::TextEditor::textColourId, juce::TextEditor::backgroundColourId, juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId, juce::CaretComponent::caretColourId }, map, changes);
        else if (dynamic_cast<juce::ComboBox*> (component) != nullptr)
            remapColourIds (*component, { juce::ComboBox::backgroundColourId, juce::ComboBox::textColourId, juce::ComboBox::outlineColourId, juce::ComboBox::arrowColourId, juce::ComboBox::buttonColourId, juce::ComboBox::focusedOutlineColourId, juce::PopupMenu::backgroundColourId, juce::PopupMenu::textColourId, juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId, juce::PopupMenu::headerTextColourId }, map, changes);

        for (auto* child : component->getChildren())
            collectColourChanges (child, map, changes);
    }

    /** Colours copied from the old palette into JUCE widgets and kit labels take their new
        values. Every change is worked out before the first is made: a widget passes its colours
        on to its own children (a combo box to its label, a kit label to its inner one), and a
        colour that already holds its new value must not be looked up as an old one. */
    void remapExplicitColours (juce::Component* component, const ThemeColourMap& map)
    {
        ColourChanges changes;
        collectColourChanges (component, map, changes);
        for (auto& change : changes)
            change();
    }

    /** Every themed component rebuilds what it worked out from the palette, parent before
        children, and everything repaints. */
    void refreshThemedComponents (juce::Component* component)
    {
        if (component == nullptr)
            return;

        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themed->refreshTheme();

        component->repaint();

        for (auto& child : guardedChildren (*component))
            refreshThemedComponents (child.getComponent());
    }
} // namespace

void recolourComponentTree (juce::Component* component, const ThemeColourMap& map)
{
    // Two passes over the whole tree. The map only knows palette values, not who set a colour:
    // a colour that a themed component has just worked out for its child (a readable text colour
    // chosen for the new theme) can equal an old palette value that maps elsewhere; white text on
    // a dark theme is the old value of a white light-theme panel fill, for one. Remapping first
    // and refreshing after leaves every refreshed colour as its owner chose it.
    remapExplicitColours (component, map);
    refreshThemedComponents (component);
}

void applyThemeChange (juce::ValueTree state, const ThemeSeeds& newSeeds, juce::Component* editedFrom)
{
    auto& manager = Theme::ThemeManager::getInstance();

    const auto before = takePaletteSnapshot();
    manager.setSeeds (newSeeds);

    if (state.isValid())
        manager.writeSeedsToState (state);

    if (auto& request = artworkRequest())
        request (newSeeds);

    const auto map = buildThemeColourMap (before, takePaletteSnapshot());

    auto roots = manager.getRegisteredComponents();
    if (editedFrom != nullptr && ! isInside (editedFrom, roots))
        roots.push_back (editedFrom);

    for (auto* root : roots)
        recolourComponentTree (root, map);
}

void setThemeEditArtworkRequest (std::function<void (const ThemeSeeds&)> request)
{
    artworkRequest() = std::move (request);
}
