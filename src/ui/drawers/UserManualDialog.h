#pragma once

// The content of the user manual window: a toolbar (search box and button, manual language,
// open in an outside browser, close) over a web view showing one language's manual. The page is
// the installed manual, the English one in its place, or a page saying that none is installed; the
// window shows a copy of it, with a search script added, written to the user's own temporary
// folder. Files are read and written on a worker thread of the dialog; the results come back to
// the message thread, guarded by a weak reference. Message thread, except localeChanged.

#include "ui/drawers/ManualBrowser.h"
#include "ui/drawers/ManualDialogLookAndFeel.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SystemLauncher;

class UserManualDialog final : public juce::Component,
                               public Theme::ThemeRefreshable,
                               public LocaleListener
{
public:
    /** Shows a message box: icon, title, message. The default is JUCE's asynchronous alert. */
    using MessageBoxShower = std::function<void (juce::MessageBoxIconType, const juce::String&, const juce::String&)>;

    explicit UserManualDialog (const juce::String& languageCode);
    ~UserManualDialog() override;

    /** Shows the manual of a language; nothing happens for the language on show. */
    void selectManualLanguage (const juce::String& code);

    /** Builds the page for a language, writes the shown copy and shows it (or, when the copy
        cannot be written, a load-error page). */
    void loadManual (const juce::String& code);

    /** Highlights a term's matches in the page; an empty term does nothing. */
    void runSearch (const juce::String& term);

    /** Writes the browser copy of the current language's page and opens it with the launcher. */
    void openManualInBrowser();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    const juce::String& getCurrentLanguage() const noexcept { return currentLanguage; }
    const juce::StringArray& getLanguageCodes() const noexcept { return languageCodes; }
    ManualBrowser* getBrowser() const noexcept { return browser.get(); }

    /** The opener of outside browsers and online addresses (the desktop's by default). */
    void setLauncher (std::shared_ptr<SystemLauncher> launcher);
    void setMessageBoxShower (MessageBoxShower shower);

    /** The toolbar's controls, for tests and the gallery. */
    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Button& getOpenInBrowserButton() noexcept { return openInBrowserButton; }
    juce::Button& getSearchButton() noexcept { return searchButton; }
    juce::TextEditor& getSearchBox() noexcept { return searchBox; }
    juce::ComboBox& getLanguageBox() noexcept { return languageBox; }
    juce::Label& getLanguageLabel() noexcept { return languageLabel; }

    /** The language box's item text for a code: the known names, else the code in upper case. */
    static juce::String languageItemText (const juce::String& code);

private:
    void refreshTexts();
    void applyManualColours();
    void setupLanguageCombo();
    void showLoadedManual (const juce::String& code, const juce::File& shownCopy);
    void finishOpenInBrowser (const juce::String& code, bool htmlEmpty, bool written, const juce::File& copy);
    void openNewWindowRequest (const juce::String& url);

    ManualDialogLookAndFeel lookAndFeel;
    std::unique_ptr<ManualBrowser> browser;
    HorizontalButton closeButton{ "manual_close" };
    HorizontalButton openInBrowserButton{ "manual_open_browser" };
    juce::TextEditor searchBox;
    HorizontalButton searchButton{ "manual_search" };
    juce::ComboBox languageBox;
    juce::Label languageLabel;
    juce::String currentLanguage;
    juce::StringArray languageCodes;

    std::shared_ptr<SystemLauncher> launcher;
    MessageBoxShower showMessageBox;
    juce::ThreadPool fileWork;
    int loadGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserManualDialog)
};
