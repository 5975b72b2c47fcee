/*
 * Collects a preset's name, type, limiter column and description and hands them over once. Two
 * fixed tables drive the type handling: one fills the list and maps shown text to stored id, the
 * other finds the item to preselect. A new choice reaches onTypeChanged, which enables SAVE and
 * shows or hides the column rows; resized then picks the layout from their visibility. Saving and
 * cancelling share the closed flag, so the first answer wins, and both leave through
 * PresetDialogFrame::detachAndPost. Theme and language changes rewrite colours and captions but
 * keep what the user has entered.
 */
#include "CustomPresetSaveDialog.h"

#include "PresetDialogFrame.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
struct SaveDialogTypeEntry
{
    // Never 0, which a ComboBox uses for "nothing selected". The ids do not follow the list order:
    // 28 stands between 10 and 11.
    int itemId;
    // Shown untranslated and also used as a lookup key: saving finds the stored id by comparing
    // the dropdown's text with this one.
    const char* text;
    const char* typeId; // null for a group header
    bool limiterColumn;
};

// List order; separators follow items 1, 27 and 150.
constexpr SaveDialogTypeEntry saveDialogTypes[] = {
    { 1, "--- LIMITER ---", nullptr, false },
    { 2, "LIMITER FULL STATE", "FULL_STATE", false },
    { 4, "OVEL_PASS1", "OVEL_PASS1", true },
    { 5, "SIMPLE", "SIMPLE", true },
    { 6, "STANDARD", "STANDARD", true },
    { 7, "ENHANCED", "ENHANCED", true },
    { 8, "GLOBAL", "GLOBAL_COLUMN", false },
    { 9, "MULTIBAND", "MULTIBAND_COLUMN", false },
    { 10, "SOFT_LEGACY", "SOFT_LEGACY", false },
    { 28, "SOFT_MVP2", "SOFT_MVP2", false },
    { 11, "HARD_SAFETY", "SAFETY_COLUMN", false },
    { 12, "METER_CONTAINER", "METER_CONTAINER", false },
    { 13, "DRIVE X THRESHOLD", "DRIVE_REDUCTION", false },
    { 27, "ADAPTIVE INPUT", "ADAPT_IN", false },
    { 150, "--- GRAPHS ---", nullptr, false },
    { 151, "GRAPHS FULL PANEL", "GRAPHS_FULL", false },
    { 152, "GRAPHS SPLIT PANEL", "GRAPHS_SPLIT", false },
};

// Stored type ids a saved preset can be preselected by. The two soft-limiter types are offered
// for saving but not recognised here: no caller preselects them.
constexpr std::pair<const char*, int> saveDialogPreselectable[] = {
    { "GRAPHS_FULL", 151 },
    { "GRAPHS_SPLIT", 152 },
    { "ADAPT_IN", 27 },
    { "FULL_STATE", 2 },
    { "OVEL_PASS1", 4 },
    { "SIMPLE", 5 },
    { "STANDARD", 6 },
    { "ENHANCED", 7 },
    { "GLOBAL_COLUMN", 8 },
    { "MULTIBAND_COLUMN", 9 },
    { "SAFETY_COLUMN", 11 },
    { "METER_CONTAINER", 12 },
    { "DRIVE_REDUCTION", 13 },
};

constexpr juce::uint32 saveDialogPlaceholderGrey = 0xFF808080;

juce::String saveDialogText (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

/** The base type of a stored id: the text before "_L" when it names a limiter column. */
juce::String saveDialogBaseType (const juce::String& typeId)
{
    // Testing for the digit keeps ids that merely contain "_L" whole: "SIMPLE_L2" becomes
    // "SIMPLE", while "SOFT_LEGACY" comes back unchanged.
    if (typeId.contains ("_L1") || typeId.contains ("_L2"))
        return typeId.upToFirstOccurrenceOf ("_L", false, false);
    return typeId;
}

/** The placeholder grey, moved toward a readable colour only as far as the field needs. */
juce::Colour saveDialogPlaceholderColour (juce::Colour field)
{
    const Readable::Fill fill (field);
    const juce::Colour grey (saveDialogPlaceholderGrey);
    const auto readable = Readable::textColour (grey, fill);
    // Moves in 5% steps. Step 0 tries the plain grey and step 20 the readable colour itself, so
    // the first candidate that reaches the ratio is the one closest to grey.
    for (int step = 0; step <= 20; ++step)
    {
        const auto candidate = grey.interpolatedWith (readable, (float) step / 20.0f);
        if (fill.worstContrast (candidate) >= Readable::textRatio)
            return candidate;
    }
    // Reached when not even the readable colour meets the ratio on this field; it is still the
    // fallback.
    return readable;
}
} // namespace

//==============================================================================
CustomPresetSaveDialog::CustomPresetSaveDialog (const juce::String& titleToShow)
    : title (titleToShow)
{
    // 0xD9 is 217 of 255, so the popup is about 85% opaque. The dropdown's field, outline, text
    // and arrow colours and the popup's text colour set below are replaced by refreshTheme at the
    // end of this constructor; change those there.
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, Palette::get (Palette::dropDownMenuBackground).withAlpha ((juce::uint8) 0xD9));
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::textColourId, Palette::get (Palette::textPrimary));
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::get (Palette::accentColour));
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, Palette::get (Palette::textPrimary));
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xFF8B8B8Bu));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::backgroundColourId, Palette::get (Palette::inputBackground));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::textColourId, Palette::get (Palette::textPrimary));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::outlineColourId, Palette::get (Palette::inputOutline));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::buttonColourId, juce::Colours::transparentBlack);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::arrowColourId, Palette::get (Palette::textPrimary));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::focusedOutlineColourId, Palette::get (Palette::inputFocusOutline));

    LocaleManager::getInstance().addListener (this);

    saveButton.setButtonText (saveDialogText ("presetdialog_save_button"));
    saveButton.onClick = [this]
    { onSave(); };
    saveButton.setLookAndFeel (&pillLookAndFeel);
    cancelButton.setButtonText (saveDialogText ("presetdialog_cancel_button"));
    cancelButton.onClick = [this]
    { onCancel(); };
    cancelButton.setLookAndFeel (&pillLookAndFeel);

    nameEditor.setTextToShowWhenEmpty (saveDialogText ("presetdialog_enter_preset_name"), juce::Colour (saveDialogPlaceholderGrey));
    nameEditor.setFont (InterfaceFonts::font (16.0f));
    // A real, editable name rather than the placeholder; showCustomPresetSaveDialog replaces it
    // with the caller's. The false keeps the editor from reporting a change.
    nameEditor.setText (saveDialogText ("presetdialog_default_preset_name"), false);

    typeDropdown.setLookAndFeel (&typeDropdownLookAndFeel);
    for (const auto& entry : saveDialogTypes)
    {
        // Headers go in as ordinary, selectable items, which is why onTypeChanged has to move the
        // choice off them.
        typeDropdown.addItem (entry.text, entry.itemId);
        if (entry.itemId == 1 || entry.itemId == 27 || entry.itemId == 150)
            typeDropdown.addSeparator();
    }

    sourceColumnLabel.setText (saveDialogText ("presetdialog_source_column"), juce::dontSendNotification);
    sourceColumnLabel.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));

    // On means limiter column 1. The state is set without a notification, so the caption is
    // brought in line by the direct updateToggleText call below.
    limiterColumnToggle.setToggleState (true, juce::dontSendNotification);
    limiterColumnToggle.onClick = [this]
    { updateToggleText(); };
    updateToggleText();

    typeDropdown.onChange = [this]
    { onTypeChanged(); };
    // Stays off until onTypeChanged sees an entry that is not a header.
    saveButton.setEnabled (false);

    descriptionEditor.setTextToShowWhenEmpty (saveDialogText ("presetdialog_enter_description"), juce::Colour (saveDialogPlaceholderGrey));
    descriptionEditor.setFont (InterfaceFonts::font (14.0f));
    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setReturnKeyStartsNewLine (true);

    nameLabel.setText (saveDialogText ("presetdialog_name_label"), juce::dontSendNotification);
    typeLabel.setText (saveDialogText ("presetdialog_type_label"), juce::dontSendNotification);
    descriptionLabel.setText (saveDialogText ("presetdialog_description_label"), juce::dontSendNotification);
    for (auto* label : { &nameLabel, &typeLabel, &descriptionLabel })
        label->setFont (InterfaceFonts::font (14.0f, juce::Font::bold));

    for (auto* child : std::initializer_list<juce::Component*>{ &nameLabel, &nameEditor, &typeLabel, &typeDropdown, &descriptionLabel, &descriptionEditor, &saveButton, &cancelButton })
        addAndMakeVisible (child);
    // Added without being made visible: the column rows wait for a type that has a limiter column.
    addChildComponent (sourceColumnLabel);
    addChildComponent (limiterColumnToggle);

    refreshTheme();
    // Comes last because the size change runs resized, which measures the button captions with the
    // pill look-and-feel and so needs both in place.
    setSize (500, 400);
}

CustomPresetSaveDialog::~CustomPresetSaveDialog()
{
    // Pairs with addListener in the constructor, so that the locale manager keeps no pointer to a
    // destroyed dialog.
    LocaleManager::getInstance().removeListener (this);
    // The look-and-feel members are declared after the widgets and therefore destroyed before
    // them; without these resets the widgets would outlive the objects they draw with.
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    typeDropdown.setLookAndFeel (nullptr);
    saveCallback = nullptr;
    cancelCallback = nullptr;
    // Leaves the host while the members still exist, so deleting a dialog that is still shown also
    // takes it off screen.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

// The match is exact and case-sensitive. A header has no id to give, so its text comes back
// unchanged like an unknown one.
juce::String CustomPresetSaveDialog::presetTypeIdForLabel (const juce::String& label)
{
    for (const auto& entry : saveDialogTypes)
        if (entry.typeId != nullptr && label == entry.text)
            return entry.typeId;
    return label;
}

// Drops the column suffix before the lookup: "SIMPLE_L2" is looked up as "SIMPLE" and gives 5.
// "SOFT_MVP2" is in the list but not in the preselection table, so it gives 0.
int CustomPresetSaveDialog::itemIdForPresetTypeId (const juce::String& typeId)
{
    const auto base = saveDialogBaseType (typeId);
    for (const auto& [id, item] : saveDialogPreselectable)
        if (base == id)
            return item;
    return 0;
}

// Does not strip a column suffix: "SIMPLE" matches but "SIMPLE_L1" does not, so a stored id must
// go through saveDialogBaseType first. Testing limiterColumn first also keeps the null ids of the
// headers out of the comparison.
bool CustomPresetSaveDialog::typeHasLimiterColumn (const juce::String& entryOrTypeId)
{
    for (const auto& entry : saveDialogTypes)
        if (entry.limiterColumn && (entryOrTypeId == entry.text || entryOrTypeId == entry.typeId))
            return true;
    return false;
}

void CustomPresetSaveDialog::updateToggleText()
{
    limiterColumnToggle.setButtonText (saveDialogText (limiterColumnToggle.getToggleState() ? "presetdialog_limiter1" : "presetdialog_limiter2"));
}

// Changes visibility alone. The caller must run resized afterwards, because the rows below move up
// or down with these two.
void CustomPresetSaveDialog::setLimiterRowsVisible (bool visible)
{
    sourceColumnLabel.setVisible (visible);
    limiterColumnToggle.setVisible (visible);
}

void CustomPresetSaveDialog::selectPresetTypeById (const juce::String& typeId)
{
    const auto item = itemIdForPresetTypeId (typeId);
    if (item == 0)
        return;

    // The text changes now but onTypeChanged runs later from the message loop, and it is that call
    // which enables SAVE. The column rows are set directly below so that the layout is already
    // right before then.
    typeDropdown.setSelectedId (item, juce::sendNotificationAsync);
    // Anything without "_L2" counts as column 1: "SIMPLE_L2" turns the toggle off, "SIMPLE_L1" and
    // plain "SIMPLE" turn it on.
    limiterColumnToggle.setToggleState (!typeId.contains ("_L2"), juce::dontSendNotification);
    updateToggleText();
    setLimiterRowsVisible (typeHasLimiterColumn (saveDialogBaseType (typeId)));
    resized();
}

// Runs after each change of the dropdown. For a header it just selects another item, whose own
// notification brings a second call that updates SAVE and the column rows; until then both stay as
// they were.
void CustomPresetSaveDialog::onTypeChanged()
{
    const auto text = typeDropdown.getText();
    if (PresetTypeDropdownLookAndFeel::isHeaderText (text))
    {
        // A header is never a resting choice: the first entry of its group takes its place.
        const auto id = typeDropdown.getSelectedId();
        if (id == 150)
            typeDropdown.setSelectedId (151, juce::sendNotificationAsync);
        else if (id == 1)
            typeDropdown.setSelectedId (2, juce::sendNotificationAsync);
        return;
    }

    saveButton.setEnabled (text.isNotEmpty());
    setLimiterRowsVisible (typeHasLimiterColumn (text));
    resized();
}

// Can be refused without closing: an empty name or type returns before closed is set, so the user
// can correct it and try again. Once accepted, closed is never reset and the dialog gives no
// second answer.
void CustomPresetSaveDialog::onSave()
{
    if (closed)
        return;

    const auto name = nameEditor.getText().trim();
    // The name is trimmed first, so one made of spaces counts as empty; the focus goes back to the
    // field that needs filling.
    if (name.isEmpty())
    {
        nameEditor.grabKeyboardFocus();
        return;
    }

    // A second guard beside the disabled button, since onSave is public and can be called
    // directly.
    const auto typeText = typeDropdown.getText().trim();
    if (typeText.isEmpty())
        return;

    closed = true;
    // Moved out and then nulled explicitly, because a moved-from std::function is not guaranteed
    // to be empty.
    auto callback = std::move (saveCallback);
    saveCallback = nullptr;
    // Every value is read from the widgets here and stored in the lambda, which does not hold the
    // dialog, so the dialog may be gone when it runs. The list text "LIMITER FULL STATE" leaves as
    // "FULL_STATE". A missing callback is tolerated.
    PresetDialogFrame::detachAndPost (*this, [callback = std::move (callback), name, typeId = presetTypeIdForLabel (typeText), description = descriptionEditor.getText(), column1 = limiterColumnToggle.getToggleState()]
                                      {
        if (callback)
            callback (name, typeId, description, column1); });
}

void CustomPresetSaveDialog::onCancel()
{
    if (closed)
        return;

    closed = true;
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    // The save callback will not be needed after a cancel, so whatever it captured is released
    // now.
    saveCallback = nullptr;
    PresetDialogFrame::detachAndPost (*this, std::move (callback));
}

// Cuts the rows from the top of the content, which is the size less 20 px on each side. At 500 x
// 400 without limiter rows the description spans y 235 to 295 and 65 px remain, enough for 40 px
// buttons at y 340. The limiter rows take another 65 px, which leaves nothing and triggers the
// shrinking below.
CustomPresetSaveDialog::Layout CustomPresetSaveDialog::layoutFor (int width, int height, bool withLimiterRows, int buttonWidth)
{
    Layout layout;
    const juce::Rectangle<int> content (20, 20, juce::jmax (0, width - 40), juce::jmax (0, height - 40));
    auto rest = content;

    rest.removeFromTop (40); // the painted title
    rest.removeFromTop (10);
    layout.nameLabel = rest.removeFromTop (20);
    rest.removeFromTop (5);
    layout.nameEditor = rest.removeFromTop (30);
    rest.removeFromTop (15);
    layout.typeLabel = rest.removeFromTop (20);
    rest.removeFromTop (5);
    layout.typeDropdown = rest.removeFromTop (30);
    rest.removeFromTop (15);
    if (withLimiterRows)
    {
        layout.sourceColumnLabel = rest.removeFromTop (20);
        rest.removeFromTop (5);
        layout.limiterColumnToggle = rest.removeFromTop (25);
        rest.removeFromTop (15);
    }
    layout.descriptionLabel = rest.removeFromTop (20);
    rest.removeFromTop (5);
    layout.descriptionEditor = rest.removeFromTop (60);
    rest.removeFromTop (20);

    if (rest.getHeight() < 40)
    {
        // Too little room for the buttons: the description gives up what they need, down to 30.
        layout.descriptionEditor.setHeight (juce::jmax (30, layout.descriptionEditor.getHeight() + rest.getHeight() - 40));
        // Starts the button area again from the full content, 20 px under the shortened
        // description. In the same example that is y 350 to 380, so the buttons are 30 px high
        // instead of 40.
        rest = content.withTop (juce::jmin (content.getBottom(), layout.descriptionEditor.getBottom() + 20));
    }

    auto buttons = rest.removeFromBottom (juce::jmin (40, rest.getHeight()));
    // Taken from the right, so CANCEL sits at the edge and SAVE 10 px to its left.
    layout.cancelButton = buttons.removeFromRight (buttonWidth);
    buttons.removeFromRight (10);
    layout.saveButton = buttons.removeFromRight (buttonWidth);
    return layout;
}

int CustomPresetSaveDialog::buttonWidthForCaptions (int buttonHeight)
{
    // Some translations of SAVE and CANCEL (French, Russian) are too long for an 80 px pill even
    // narrowed; both buttons then grow together, at most to share the row.
    constexpr int standardWidth = 80;
    // The 50 is the two 20 px margins plus the 10 px gap: a 500 px dialog allows 225 px per
    // button. In one of 210 px or less the loop never runs and 80 is returned unmeasured.
    const auto widest = juce::jmax (standardWidth, (getWidth() - 50) / 2);
    // Returns the first width, in 2 px steps, at which neither caption is cut off. If none is
    // enough the widest share is used and a caption may still be truncated.
    for (int w = standardWidth; w < widest; w += 2)
    {
        const auto fits = [&] (juce::TextButton& button)
        {
            const auto font = pillLookAndFeel.getTextButtonFont (button, buttonHeight);
            const auto room = pillTextRoom (juce::Rectangle<float> ((float) w, (float) buttonHeight), font.getHeight(), DialogPillButtonLookAndFeel::rimOutline);
            return !fitOneLine (InterfaceFonts::withJapaneseFace (font), button.getButtonText(), room.getWidth()).truncated;
        };
        if (fits (saveButton) && fits (cancelButton))
            return w;
    }
    return widest;
}

void CustomPresetSaveDialog::resized()
{
    // A first pass with the default width, made for the button height alone. The caption font
    // depends on that height, and the height does not depend on the width, so the second pass can
    // trust it.
    const auto rows = layoutFor (getWidth(), getHeight(), sourceColumnLabel.isVisible());
    const auto layout = layoutFor (getWidth(), getHeight(), sourceColumnLabel.isVisible(), buttonWidthForCaptions (rows.saveButton.getHeight()));
    nameLabel.setBounds (layout.nameLabel);
    nameEditor.setBounds (layout.nameEditor);
    typeLabel.setBounds (layout.typeLabel);
    typeDropdown.setBounds (layout.typeDropdown);
    if (sourceColumnLabel.isVisible())
    {
        sourceColumnLabel.setBounds (layout.sourceColumnLabel);
        limiterColumnToggle.setBounds (layout.limiterColumnToggle);
    }
    descriptionLabel.setBounds (layout.descriptionLabel);
    descriptionEditor.setBounds (layout.descriptionEditor);
    saveButton.setBounds (layout.saveButton);
    cancelButton.setBounds (layout.cancelButton);
}

void CustomPresetSaveDialog::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (shouldBeVisible && getParentComponent() != nullptr)
    {
        // Posted so that focus is taken after the current call has finished. By then the dialog
        // may have been deleted, removed or hidden, hence the weak reference and the repeated
        // checks. Selecting all lets typing replace the suggested name.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<CustomPresetSaveDialog> (this)]
                                         {
            if (auto* dialog = weak.get(); dialog != nullptr && dialog->getParentComponent() != nullptr && dialog->isVisible())
            {
                dialog->nameEditor.grabKeyboardFocus();
                dialog->nameEditor.selectAll();
            } });
    }
}

void CustomPresetSaveDialog::paint (juce::Graphics& g)
{
    // The title is painted, not a label, so a new title needs a repaint; layoutFor keeps 40 px
    // free for it.
    PresetDialogFrame::paintCard (g, getWidth(), getHeight(), title, 0.6f);
}

void CustomPresetSaveDialog::refreshTheme()
{
    // Must come before the loop, which copies the pill colours on to the buttons.
    applyPresetDialogPillColours (pillLookAndFeel);
    for (auto* button : { &saveButton, &cancelButton })
    {
        button->setColour (juce::TextButton::textColourOffId, pillLookAndFeel.findColour (juce::TextButton::textColourOffId));
        button->setColour (juce::TextButton::textColourOnId, pillLookAndFeel.findColour (juce::TextButton::textColourOnId));
    }

    const auto c = PresetDialogFrame::textColour (1.0f);
    for (auto* label : { &nameLabel, &typeLabel, &descriptionLabel, &sourceColumnLabel })
        label->setColour (juce::Label::textColourId, c);

    const auto field = Palette::get (Palette::inputBackground);
    // The dialog's text colour is chosen for the card, so it is adjusted to read on the field's
    // own background.
    const auto fieldText = Readable::textColour (c, Readable::Fill (field));
    for (auto* editor : { &nameEditor, &descriptionEditor })
    {
        editor->setColour (juce::TextEditor::backgroundColourId, field);
        editor->setColour (juce::TextEditor::textColourId, fieldText);
        editor->setColour (juce::TextEditor::highlightedTextColourId, fieldText);
        editor->setColour (juce::TextEditor::outlineColourId, Palette::get (Palette::inputOutline));
        editor->setColour (juce::TextEditor::focusedOutlineColourId, Palette::get (Palette::inputFocusOutline));
        // The placeholder keeps its grey where it reads; it is set with the text, so again here.
        editor->setTextToShowWhenEmpty (editor->getTextToShowWhenEmpty(), saveDialogPlaceholderColour (field));
        // A new textColourId applies to text entered later; what is already in the editor has to
        // be recoloured separately.
        editor->applyColourToAllText (fieldText);
    }

    limiterColumnToggle.setColour (juce::ToggleButton::textColourId, c);
    limiterColumnToggle.setColour (juce::ToggleButton::tickColourId, Readable::graphicColour (Palette::get (Palette::inputOutline), Readable::Fill (PresetDialogFrame::background())));
    limiterColumnToggle.setColour (juce::ToggleButton::tickDisabledColourId, Palette::get (Palette::windowBackground).brighter (0.15f));

    typeDropdownLookAndFeel.setColour (juce::ComboBox::backgroundColourId, field);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::outlineColourId, Palette::get (Palette::inputOutline));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::focusedOutlineColourId, Palette::get (Palette::inputFocusOutline));
    typeDropdownLookAndFeel.setColour (juce::ComboBox::textColourId, fieldText);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::arrowColourId, fieldText);
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::textColourId, c);
    // Setting colours on a look-and-feel does not tell the components using it, so the dropdown is
    // told here.
    typeDropdown.sendLookAndFeelChange();
    typeDropdown.repaint();
    repaint();
}

void CustomPresetSaveDialog::localeChanged()
{
    // A call from another thread is posted to the message thread, where it does nothing if the
    // dialog has gone by then.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([weak = juce::WeakReference<CustomPresetSaveDialog> (this)]
                                         {
            if (auto* dialog = weak.get())
                dialog->localeChanged(); });
        return;
    }

    // Replaces the title given to the constructor with the translated standard one.
    title = saveDialogText ("presetdialog_save_title");
    saveButton.setButtonText (saveDialogText ("presetdialog_save_button"));
    cancelButton.setButtonText (saveDialogText ("presetdialog_cancel_button"));
    nameLabel.setText (saveDialogText ("presetdialog_name_label"), juce::dontSendNotification);
    typeLabel.setText (saveDialogText ("presetdialog_type_label"), juce::dontSendNotification);
    descriptionLabel.setText (saveDialogText ("presetdialog_description_label"), juce::dontSendNotification);
    sourceColumnLabel.setText (saveDialogText ("presetdialog_column_label"), juce::dontSendNotification);
    const auto placeholder = saveDialogPlaceholderColour (Palette::get (Palette::inputBackground));
    nameEditor.setTextToShowWhenEmpty (saveDialogText ("presetdialog_enter_preset_name"), placeholder);
    descriptionEditor.setTextToShowWhenEmpty (saveDialogText ("presetdialog_enter_description"), placeholder);
    updateToggleText();
    // New captions can need wider buttons, and changing the text alone does not lay the dialog out
    // again.
    resized();
    repaint();
}

std::unique_ptr<CustomPresetSaveDialog> showCustomPresetSaveDialog (juce::Component& host,
                                                                    const juce::String& title,
                                                                    const juce::String& name,
                                                                    const juce::String& typeId,
                                                                    const juce::String& description,
                                                                    std::function<void (const juce::String&, const juce::String&, const juce::String&, bool)> onSave,
                                                                    std::function<void()> onCancel)
{
    auto dialog = std::make_unique<CustomPresetSaveDialog> (title);
    dialog->nameEditor.setText (name, false);
    dialog->nameEditor.selectAll();
    // An id that is empty or not preselectable leaves the type unset, and SAVE then waits for the
    // user to pick one.
    dialog->selectPresetTypeById (typeId);
    dialog->descriptionEditor.setText (description, false);
    // Both callbacks are in place before the dialog is shown. The caller owns the result, and
    // destroying it removes the dialog from the host.
    dialog->saveCallback = std::move (onSave);
    dialog->cancelCallback = std::move (onCancel);
    return PresetDialogFrame::showOn (host, std::move (dialog));
}
