/*
 * Drives the manual window by splitting each page request between two threads. The message thread
 * takes the language code and a snapshot of the palette, a job on the fileWork pool builds and
 * writes the HTML, and callAsync brings the outcome back to showLoadedManual or
 * finishOpenInBrowser. The dialog may be gone by then, so results travel with a SafePointer that
 * is tested before use. loadGeneration lets a newer load overrule older ones, while opening in an
 * outside browser has no such check.
 */
#include "ui/drawers/UserManualDialog.h"

#include "services/SystemLauncher.h"
#include "ui/drawers/ManualToolbarLayout.h"
#include "ui/drawers/UserManualFiles.h"
#include "ui/drawers/UserManualWindow.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
constexpr int manualDialogWidth = 1000;
constexpr int manualDialogHeight = 700;
constexpr float manualButtonFontHeight = 12.0f;
constexpr float manualLabelFontHeight = 13.0f;
// The uint8 type selects the withAlpha overload that takes 0 to 255; a float would be read as 0 to
// 1. Here 0x80 is 128 of 255, about half opaque, and 0xCC is 204 of 255, or 80 percent.
constexpr juce::uint8 manualPlaceholderAlpha = 0x80;
constexpr juce::uint8 manualSearchFocusAlpha = 0xE6;
constexpr juce::uint8 manualLabelAlpha = 0xCC;
// The longest the destructor waits for file work that is still running.
constexpr int manualFileWorkWaitMs = 5000;

// The order of the language box.
const char* const manualLanguageCodes[] = { "en", "de", "es", "fr", "jp", "pt", "ru" };

juce::String manualText (const char* key)
{
    return LocaleManager::getInstance().translate (key);
}

juce::Colour manualWindowBackground()
{
    return Palette::get (Palette::background);
}

// Returns at once and leaves the box to the message loop, so a caller goes on before the user has
// answered.
void showManualAlert (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (icon, title, message);
}
} // namespace

// The pool has a single thread, so file jobs run one after another in the order they were posted,
// and two loads of the same language cannot write its copy at the same time.
UserManualDialog::UserManualDialog (const juce::String& languageCode)
    : launcher (SystemLauncher::desktop())
    , showMessageBox (showManualAlert)
    , fileWork (juce::ThreadPoolOptions{}.withThreadName ("ManualFiles").withNumberOfThreads (1))
{
    lookAndFeel.applyColours();
    currentLanguage = languageCode;
    refreshTexts();
    LocaleManager::getInstance().addListener (this);

    // The browser has to exist before the child list below is built, because that list takes its
    // raw pointer.
    browser = ManualBrowser::create();
    browser->onNewWindowRequest = [this] (const juce::String& url)
    { openNewWindowRequest (url); };

    for (auto* child : std::initializer_list<juce::Component*>{ browser.get(), &closeButton, &openInBrowserButton, &searchBox, &searchButton, &languageBox, &languageLabel })
        addAndMakeVisible (child);

    searchBox.onReturnKey = [this]
    { runSearch (searchBox.getText()); };
    searchBox.setJustification (juce::Justification::centredLeft);
    searchBox.setIndents (14, 0);
    searchBox.setFont (InterfaceFonts::font (manualLabelFontHeight));

    for (auto* button : { &closeButton, &openInBrowserButton, &searchButton })
    {
        button->setClickingTogglesState (false);
        button->setFontHeight (manualButtonFontHeight);
    }
    closeButton.setSolidFill (true);
    openInBrowserButton.setSolidFill (true);

    searchBox.setLookAndFeel (&lookAndFeel);
    languageBox.setLookAndFeel (&lookAndFeel);
    languageLabel.setFont (InterfaceFonts::font (manualLabelFontHeight));
    languageLabel.setJustificationType (juce::Justification::centredRight);
    languageLabel.setMinimumHorizontalScale (1.0f);

    applyManualColours();
    setupLanguageCombo();

    // The window is looked up at click time, since the dialog has no parent yet while it is being
    // constructed. Hosted outside a UserManualWindow, the button does nothing.
    closeButton.onClick = [this]
    {
        if (auto* window = findParentComponentOfClass<UserManualWindow>())
            window->closeButtonPressed();
    };
    openInBrowserButton.onClick = [this]
    { openManualInBrowser(); };
    searchButton.onClick = [this]
    { runSearch (searchBox.getText()); };

    // Called directly because selectManualLanguage would return early: currentLanguage already
    // holds this code.
    loadManual (currentLanguage);
    // Kept last because setSize calls resized, which lays out the browser and the toolbar
    // controls.
    setSize (manualDialogWidth, manualDialogHeight);
}

UserManualDialog::~UserManualDialog()
{
    // Unregistered before anything is taken apart, so that a later locale change does not reach
    // this dialog.
    LocaleManager::getInstance().removeListener (this);
    // Results of file work still running are dropped (their weak reference is gone by then).
    fileWork.removeAllJobs (true, manualFileWorkWaitMs);
    // Undoes the constructor's setLookAndFeel calls, so neither control still refers to
    // lookAndFeel when the members are destroyed.
    searchBox.setLookAndFeel (nullptr);
    languageBox.setLookAndFeel (nullptr);
}

juce::String UserManualDialog::languageItemText (const juce::String& code)
{
    return languageDisplayName (code);
}

// Fills languageCodes and the box in the same order, so an index into one is an index into the
// other. The onChange handler relies on that.
void UserManualDialog::setupLanguageCombo()
{
    languageCodes.clear();
    for (const auto* code : manualLanguageCodes)
        languageCodes.add (code);

    languageBox.clear (juce::dontSendNotification);
    // Item ids start at 1 because a ComboBox reserves id 0 for "nothing selected".
    for (int index = 0; index < languageCodes.size(); ++index)
        languageBox.addItem (languageItemText (languageCodes[index]), index + 1);

    // A code outside the list gives -1, which jmax turns into 0: the box then shows the first
    // entry while currentLanguage keeps the code it was given.
    const auto current = languageCodes.indexOf (currentLanguage);
    languageBox.setSelectedItemIndex (juce::jmax (0, current), juce::dontSendNotification);

    // Set after the initial selection, which also sends no notification, so filling the box does
    // not start a load.
    languageBox.onChange = [this]
    {
        // The index is -1 when no item is selected, and the range check drops that case.
        const auto index = languageBox.getSelectedItemIndex();
        if (juce::isPositiveAndBelow (index, languageCodes.size()))
            selectManualLanguage (languageCodes[index]);
    };
}

void UserManualDialog::selectManualLanguage (const juce::String& code)
{
    if (code == currentLanguage)
        return;

    // Updated before the load starts, so openManualInBrowser and a repeated selection see the new
    // language even while its page is still being built.
    currentLanguage = code;
    // Without dontSendNotification the box would call back into this method. A code that is not in
    // the list still loads; the box then keeps its old selection.
    if (const auto index = languageCodes.indexOf (code); index >= 0)
        languageBox.setSelectedItemIndex (index, juce::dontSendNotification);
    loadManual (code);
}

void UserManualDialog::loadManual (const juce::String& code)
{
    // Each load takes the next number, and its result counts only while that number is still the
    // latest. If German is asked for as load 2 and French as load 3 before German is done, the
    // German result finds 2 against 3 and is dropped.
    const auto generation = ++loadGeneration;
    // The palette is read here, on the message thread, and the job carries only the resulting
    // values.
    const auto colours = ManualPageColours::fromPalette();
    juce::Component::SafePointer<UserManualDialog> safeThis (this);

    fileWork.addJob ([code, colours, generation, safeThis]() mutable
                     {
                         // The target may be an empty File when there is no temp folder;
                         // writeManualCopy then returns false, which leads to the load-error page.
                         const auto target = getShownManualCopy (code);
                         const auto written = writeManualCopy (target, insertManualSearchScript (buildManualHtml (code, colours)));
                         // The two outcomes share one value: an empty File stands for a failed
                         // write.
                         juce::MessageManager::callAsync ([code, generation, safeThis, shown = written ? target : juce::File()]
                                                          {
                                                              // Only the last load asked for is shown.
                                                              if (safeThis != nullptr && safeThis->loadGeneration == generation)
                                                                  safeThis->showLoadedManual (code, shown); }); });
}

void UserManualDialog::showLoadedManual (const juce::String& code, const juce::File& shownCopy)
{
    if (browser == nullptr)
        return;

    if (shownCopy != juce::File())
        browser->goToURL (juce::URL (shownCopy).toString (false));
    else
        browser->goToURL (manualLoadErrorUrl (code));
}

void UserManualDialog::runSearch (const juce::String& term)
{
    if (browser == nullptr || term.isEmpty())
        return;

    // manualSearchCall turns the term into an escaped JavaScript string literal, so quotes,
    // backslashes and line breaks typed by the user remain part of the text searched for.
    browser->evaluateJavascript (manualSearchCall (term));
}

void UserManualDialog::openManualInBrowser()
{
    // Fixed at the click, so a language change while the job runs alters neither the file written
    // nor the name given in a message.
    const auto code = currentLanguage;
    const auto colours = ManualPageColours::fromPalette();
    juce::Component::SafePointer<UserManualDialog> safeThis (this);

    fileWork.addJob ([code, colours, safeThis]() mutable
                     {
                         // Built anew from the manual's source rather than taken from the shown
                         // copy, which has the search script added.
                         const auto html = buildManualHtml (code, colours);
                         const auto copy = getBrowserManualCopy (code);
                         const auto written = writeManualCopy (copy, html);
                         // Kept apart from written because the two failures lead to different
                         // messages: a failed write reports the manual as not available, while a
                         // file that is missing after a successful write reports an opening error.
                         const auto exists = written && copy.existsAsFile();
                         juce::MessageManager::callAsync ([code, safeThis, empty = html.isEmpty(), written, exists, copy]
                                                          {
                                                              if (safeThis != nullptr)
                                                                  safeThis->finishOpenInBrowser (code, empty, written, exists ? copy : juce::File()); }); });
}

void UserManualDialog::finishOpenInBrowser (const juce::String& code, bool htmlEmpty, bool written, const juce::File& copy)
{
    // Tested first because a failed write also arrives with an empty copy and would otherwise get
    // the opening error below. The HTML is empty only when an installed manual is empty or could
    // not be read, since the not-installed page always has content.
    if (htmlEmpty || !written)
    {
        showMessageBox (juce::MessageBoxIconType::InfoIcon,
                        manualText ("manual_not_available_title"),
                        manualText ("manual_not_available_message").replace ("{language}", code));
        return;
    }

    if (copy == juce::File())
    {
        showMessageBox (juce::MessageBoxIconType::WarningIcon,
                        manualText ("manual_open_error_title"),
                        manualText ("manual_open_error_message"));
        return;
    }

    if (launcher != nullptr)
        launcher->open (juce::URL (copy).toString (false));
}

void UserManualDialog::openNewWindowRequest (const juce::String& url)
{
    // Only the online manual's kind of address leaves the window; anything else the page asks to
    // open (other schemes, local files) is ignored.
    if (launcher != nullptr && url.startsWithIgnoreCase ("https://"))
        launcher->open (url);
}

// Null is accepted and turns off opening in the outside browser as well as new-window requests;
// both callers test for it.
void UserManualDialog::setLauncher (std::shared_ptr<SystemLauncher> newLauncher)
{
    launcher = std::move (newLauncher);
}

void UserManualDialog::setMessageBoxShower (MessageBoxShower shower)
{
    // An empty function brings back the default alert, so finishOpenInBrowser can call
    // showMessageBox without testing it.
    showMessageBox = shower != nullptr ? std::move (shower) : MessageBoxShower (showManualAlert);
}

void UserManualDialog::paint (juce::Graphics& g)
{
    g.fillAll (manualWindowBackground());
}

void UserManualDialog::resized()
{
    const auto layout = ManualToolbarLayout::compute (getWidth(), getHeight());
    closeButton.setBounds (layout.closeButton);
    openInBrowserButton.setBounds (layout.openInBrowserButton);
    searchButton.setBounds (layout.searchButton);
    searchBox.setBounds (layout.searchBox);
    languageLabel.setBounds (layout.languageLabel);
    languageBox.setBounds (layout.languageBox);
    if (browser != nullptr)
        browser->setBounds (layout.browser);
}

// Recolours the controls only. The page in the browser keeps the colours it was built with until
// the next load.
void UserManualDialog::refreshTheme()
{
    applyManualColours();
    repaint();
}

void UserManualDialog::localeChanged()
{
    // Components may only be changed on the message thread. A call made there updates the texts
    // before it returns; one from another thread is posted and finds the dialog gone if it was
    // destroyed meanwhile.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        refreshTexts();
        return;
    }

    juce::Component::SafePointer<UserManualDialog> safeThis (this);
    juce::MessageManager::callAsync ([safeThis]
                                     {
                                         if (safeThis != nullptr)
                                             safeThis->refreshTexts(); });
}

void UserManualDialog::refreshTexts()
{
    const auto setTexts = [] (HorizontalButton& button, const char* key)
    {
        const auto text = manualText (key);
        // Both states get the same words, so the caption does not depend on the button's state.
        button.setStateTexts (text, text);
        button.setButtonText (text);
    };
    setTexts (closeButton, "manual_close");
    setTexts (openInBrowserButton, "manual_open_browser");
    setTexts (searchButton, "manual_search");
    languageLabel.setText (manualText ("manual_language_label"), juce::dontSendNotification);
    // The text editor takes the placeholder's words and colour in one call, so this method and
    // applyManualColours both set the pair: one for a new language, the other for a new theme. A
    // change to either must be made in both.
    searchBox.setTextToShowWhenEmpty (manualText ("manual_search_placeholder"),
                                      Readable::textColour (Palette::get (Palette::textPrimary).withAlpha (manualPlaceholderAlpha),
                                                            Palette::get (Palette::controlBaseFill)));
    repaint();
}

void UserManualDialog::applyManualColours()
{
    lookAndFeel.applyColours();

    const auto surface = Palette::get (Palette::controlBaseFill);
    // Chosen against the fill it is drawn on, so surface has to be the same colour the boxes get
    // as their background.
    const auto text = Readable::textColour (Palette::get (Palette::textPrimary), surface);
    searchBox.setColour (juce::TextEditor::backgroundColourId, surface);
    searchBox.setColour (juce::TextEditor::textColourId, text);
    searchBox.setColour (juce::TextEditor::highlightedTextColourId, text);
    searchBox.setColour (juce::CaretComponent::caretColourId, text);
    // With the normal outline transparent, an outline appears only while the box has the focus.
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, text.withAlpha (manualSearchFocusAlpha));
    searchBox.setTextToShowWhenEmpty (manualText ("manual_search_placeholder"),
                                      Readable::textColour (Palette::get (Palette::textPrimary).withAlpha (manualPlaceholderAlpha), surface));
    // Text typed before a theme change keeps the colour it was typed in unless it is re-applied.
    searchBox.applyColourToAllText (text, true);

    languageBox.setColour (juce::ComboBox::backgroundColourId, surface);
    languageBox.setColour (juce::ComboBox::textColourId, text);
    languageBox.setColour (juce::ComboBox::arrowColourId, Readable::graphicColour (Palette::get (Palette::accentColour), surface));

    // The label has no box behind it, so its contrast is worked out against the window background
    // instead of the control fill.
    languageLabel.setColour (juce::Label::textColourId,
                             Readable::textColour (Palette::get (Palette::textPrimary).withAlpha (manualLabelAlpha), manualWindowBackground()));

    for (auto* button : { &closeButton, &openInBrowserButton, &searchButton })
        button->refreshTheme();
}
