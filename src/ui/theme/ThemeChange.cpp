#include "ThemeChange.h"

#include "PaletteTable.h"
#include "ThemeManager.h"
#include "ThemePersistence.h"
#include "ThemeRefreshable.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <optional>
#include <set>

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

    void remapColourIds (juce::Component& component, std::initializer_list<int> ids, const ThemeColourMap& map)
    {
        for (const auto id : ids)
        {
            if (! component.isColourSpecified (id))
                continue;

            const auto current = component.findColour (id).getARGB();
            if (const auto replacement = lookUp (map, current); replacement && *replacement != current)
                component.setColour (id, juce::Colour (*replacement));
        }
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
    /** The tree's components, parents before children, each once even where trees nest. */
    void collectComponents (juce::Component* component, std::vector<juce::Component::SafePointer<juce::Component>>& order, std::set<juce::Component*>& seen)
    {
        if (component == nullptr || ! seen.insert (component).second)
            return;
        order.emplace_back (component);

        // A kit label colours its inner label itself.
        if (dynamic_cast<LabelComponent*> (component) != nullptr)
            return;

        for (auto* child : component->getChildren())
            collectComponents (child, order, seen);
    }

    /** Maps the explicit colours a component copied from the old palette to their new values. */
    void remapExplicitColours (juce::Component& component, const ThemeColourMap& map)
    {
        if (auto* label = dynamic_cast<juce::Label*> (&component))
        {
            auto textReset = false;
            if (label->isColourSpecified (juce::Label::textColourId))
            {
                const auto text = label->findColour (juce::Label::textColourId);
                textReset = text.getFloatAlpha() > 0.5f && text.getBrightness() < darkLabelBrightness;
                if (textReset)
                    label->setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary));
            }

            // A text colour just reset holds a new value already: mapping it again as an old one
            // could turn it into an unrelated colour.
            if (! textReset)
                remapColourIds (*label, { juce::Label::textColourId }, map);
            remapColourIds (*label, { juce::Label::backgroundColourId, juce::Label::outlineColourId, juce::Label::textWhenEditingColourId, juce::Label::backgroundWhenEditingColourId, juce::Label::outlineWhenEditingColourId }, map);
        }

        // A kit label that follows a palette colour takes its new value in its own refresh.
        if (auto* themedLabel = dynamic_cast<LabelComponent*> (&component); themedLabel != nullptr && themedLabel->getColourIndex() == 0)
            if (const auto replacement = lookUp (map, themedLabel->getTextColour().getARGB()); replacement && *replacement != themedLabel->getTextColour().getARGB())
                themedLabel->setTextColour (juce::Colour (*replacement));

        if (auto* name = dynamic_cast<ScrollingNameLabel*> (&component); name != nullptr && ! name->hasColourProvider())
            if (const auto replacement = lookUp (map, name->getTextColour().getARGB()); replacement && *replacement != name->getTextColour().getARGB())
                name->setTextColour (juce::Colour (*replacement));

        if (dynamic_cast<juce::TextButton*> (&component) != nullptr)
            remapColourIds (component, { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId, juce::TextButton::textColourOnId }, map);
        else if (dynamic_cast<juce::TextEditor*> (&component) != nullptr)
            remapColourIds (component, { juce::TextEditor::textColourId, juce::TextEditor::backgroundColourId, juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId, juce::CaretComponent::caretColourId }, map);
        else if (dynamic_cast<juce::ComboBox*> (&component) != nullptr)
            remapColourIds (component, { juce::ComboBox::backgroundColourId, juce::ComboBox::textColourId, juce::ComboBox::outlineColourId, juce::ComboBox::arrowColourId, juce::ComboBox::buttonColourId, juce::ComboBox::focusedOutlineColourId, juce::PopupMenu::backgroundColourId, juce::PopupMenu::textColourId, juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::highlightedTextColourId, juce::PopupMenu::headerTextColourId }, map);
    }

    /** Every component of the trees is visited once. The map turns old palette values into new
        ones, so it is applied to every tree first and only then do themed components refresh:
        a colour a refresh has just set is new already, and mapping it again (it may equal an
        unrelated old value, such as a light theme's white) would spoil it. */
    void recolourComponents (const std::vector<juce::Component*>& roots, const ThemeColourMap& map)
    {
        std::vector<juce::Component::SafePointer<juce::Component>> order;
        std::set<juce::Component*> seen;
        for (auto* root : roots)
            collectComponents (root, order, seen);

        for (auto& component : order)
            if (auto* c = component.getComponent())
                remapExplicitColours (*c, map);

        // A refresh may add or delete children: the guarded pointers skip deleted ones, and new
        // ones are built from the new palette.
        for (auto& component : order)
        {
            if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (component.getComponent()))
                themed->refreshTheme();
            if (auto* c = component.getComponent())
                c->repaint();
        }
    }
} // namespace

void recolourComponentTree (juce::Component* component, const ThemeColourMap& map)
{
    recolourComponents ({ component }, map);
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

    recolourComponents (roots, map);
}

void setThemeEditArtworkRequest (std::function<void (const ThemeSeeds&)> request)
{
    artworkRequest() = std::move (request);
}
