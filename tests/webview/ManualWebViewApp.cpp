// Opens the user manual window in a real web view and checks what the page does: a real JUCE
// application, so the web view's child process (this program, started again) can run. Run by
// ctest under the virtual display; exits 0 when every check held.
//
//   trueform_manual_webview [--lang jp] [--light] [--hold-ms n]
//
// 1. No manual installed: the window for "jp" shows the manual-not-installed page naming the
//    Japanese file, and a search highlights its text.
// 2. A Japanese manual installed: a term with double quotes finds its text (inside the page's
//    .docs-content only), a term with a backslash is a regular expression, and a term that is not
//    a valid regular expression finds nothing.
//
// --hold-ms keeps each state on screen for that long after "READY <n>" is printed, for
// screenshots of the whole screen (import -window root). Nothing leaves the machine: pages are
// local files, and new windows go to a launcher that only records.

#include "ui/drawers/ManualBrowser.h"
#include "ui/drawers/UserManualDialog.h"
#include "ui/drawers/UserManualFiles.h"
#include "ui/drawers/UserManualWindow.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/ThemeManager.h"
#include "ui/theme/ThemeSeeds.h"

#include "services/SystemLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>
#include <stdlib.h>

namespace
{
constexpr int manualWebViewLimitMs = 180000;

class NothingLauncher final : public SystemLauncher
{
public:
    bool open (const juce::String& target) override
    {
        std::cout << "would open " << target << std::endl;
        return true;
    }
};

const char* const fixtureManual = R"html(<!DOCTYPE html>
<html>
<head><meta charset="utf-8"><title>Handbuch</title></head>
<body>
<div class="docs-content">
<h1>Trueform EQ</h1>
<p>The "Loudness" meter shows the integrated loudness of the signal.</p>
<p>Set the gain to 1.5 dB, not 15 dB.</p>
<p>Path: C:\Velmora\presets and more.</p>
</div>
<p>Outside the content: "Loudness" again.</p>
</body>
</html>
)html";

class ManualWebViewTestApp final : public juce::JUCEApplication,
                                   private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "trueform_manual_webview"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        const auto args = getCommandLineParameterArray();
        for (int i = 0; i < args.size(); ++i)
        {
            if (args[i] == "--lang" && i + 1 < args.size())
                language = args[++i];
            else if (args[i] == "--light")
                light = true;
            else if (args[i] == "--hold-ms" && i + 1 < args.size())
                holdMs = args[++i].getIntValue();
        }

        auto path = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("trueform-manual-webview-XXXXXX").getFullPathName().toStdString();
        if (mkdtemp (path.data()) == nullptr)
            return fail ("no temporary folder");
        base = juce::File (path);
        base.getChildFile ("runtime").createDirectory();
        setenv ("TRUEFORM_EQ_DATA_ROOT", base.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_RUNTIME_DIR", base.getChildFile ("runtime").getFullPathName().toRawUTF8(), 1);

        ThemeSeeds seeds;
        if (light)
        {
            seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
            seeds.sunlightPanelBacking = true;
        }
        Theme::ThemeManager::getInstance().setSeeds (seeds);
        LocaleManager::getInstance().loadEmbeddedLanguage (language);

        startTimer (manualWebViewLimitMs);
        openWindow ([this]
                    { checkNotInstalledPage(); });
    }

    void shutdown() override
    {
        if (window != nullptr)
            delete window.getComponent();
        if (base.isDirectory())
            base.deleteRecursively();
    }

    void systemRequestedQuit() override { quit(); }

private:
    void timerCallback() override { fail ("the web view did not answer in time"); }

    UserManualDialog& dialog() { return *window->getDialog(); }

    void openWindow (std::function<void()> whenLoaded)
    {
        if (window != nullptr)
            delete window.getComponent();

        window = showUserManual ("jp");
        dialog().setLauncher (std::make_shared<NothingLauncher>());
        const auto expected = juce::URL (getShownManualCopy ("jp")).toString (false);
        dialog().getBrowser()->onPageFinishedLoading = [this, expected, whenLoaded] (const juce::String& url)
        {
            std::cout << "loaded " << url << std::endl;
            if (url == expected)
                whenLoaded();
        };
    }

    /** Runs a script and hands its result on (a failed script fails the run). */
    void evaluate (const juce::String& script, std::function<void (const juce::var&)> then)
    {
        dialog().getBrowser()->evaluateJavascript (script, [this, script, then] (std::optional<juce::var> result)
                                                   {
                                                       if (!result.has_value())
                                                           return fail ("the script failed: " + script);
                                                       then (*result); });
    }

    void expect (bool condition, const juce::String& what)
    {
        std::cout << (condition ? "ok   " : "FAIL ") << what << std::endl;
        if (!condition)
            ++failures;
    }

    static juce::String markCount() { return "document.querySelectorAll('mark').length"; }

    /** Shows the state for the screenshots, then goes on. */
    void hold (int state, std::function<void()> next)
    {
        std::cout << "READY " << state << std::endl;
        juce::Timer::callAfterDelay (juce::jmax (1, holdMs), std::move (next));
    }

    void checkNotInstalledPage()
    {
        evaluate ("document.body.innerText", [this] (const juce::var& text)
                  {
                      expect (text.toString().contains ("Manual Not Installed"), "the page says no manual is installed");
                      expect (text.toString().contains (getManualFile ("jp").getFullPathName()), "the page names the Japanese file");
                      dialog().getSearchBox().setText ("manual");
                      dialog().runSearch ("manual");
                      evaluate (markCount(), [this] (const juce::var& count)
                                {
                                    expect ((int) count >= 3, "searching the page highlights its text (" + count.toString() + " marks)");
                                    hold (1, [this] { installManualAndReopen(); }); }); });
    }

    void installManualAndReopen()
    {
        const auto manual = getManualFile ("jp");
        manual.getParentDirectory().createDirectory();
        manual.replaceWithText (fixtureManual);
        openWindow ([this]
                    { checkSearches(); });
    }

    void checkSearches()
    {
        // Through the window's own search, as the search box does it.
        dialog().getSearchBox().setText ("\"Loudness\"");
        dialog().runSearch ("\"Loudness\"");
        evaluate (markCount(), [this] (const juce::var& count)
                  {
                      expect ((int) count == 1, "a term with double quotes finds its text inside the content only (" + count.toString() + ")");
                      evaluate ("document.querySelector('mark').textContent", [this] (const juce::var& text)
                                {
                                    expect (text.toString() == "\"Loudness\"", "the mark holds the quoted word");
                                    hold (2, [this] { checkExpressions(); }); }); });
    }

    void checkExpressions()
    {
        evaluate (manualSearchCall ("1\\.5"), [this] (const juce::var& changed)
                  {
                      expect ((int) changed == 1, "a backslash reaches the page as a regular expression (" + changed.toString() + " node)");
                      evaluate (markCount(), [this] (const juce::var& count)
                                {
                                    expect ((int) count == 1, "1\\.5 matches 1.5 but not 15");
                                    evaluate (manualSearchCall ("C:\\\\Velmora"), [this] (const juce::var& found)
                                              {
                                                  expect ((int) found == 1, "an escaped backslash finds a path");
                                                  dialog().runSearch ("[unclosed");
                                                  evaluate (markCount(), [this] (const juce::var& none)
                                                            {
                                                                expect ((int) none == 0, "an invalid expression finds nothing and clears the marks");
                                                                evaluate (manualSearchCall ("("), [this] (const juce::var& result)
                                                                          {
                                                                              expect ((int) result == 0, "an invalid expression returns 0");
                                                                              finish(); }); }); }); }); });
    }

    void finish()
    {
        stopTimer();
        std::cout << (failures == 0 ? "PASSED" : "FAILED") << std::endl;
        setApplicationReturnValue (failures == 0 ? 0 : 1);
        quit();
    }

    void fail (const juce::String& why)
    {
        std::cout << "FAIL " << why << std::endl;
        ++failures;
        finish();
    }

    juce::String language{ "en" };
    bool light = false;
    int holdMs = 0;
    int failures = 0;
    juce::File base;
    juce::Component::SafePointer<UserManualWindow> window;
};

juce::JUCEApplicationBase* createManualWebViewTestApp()
{
    return new ManualWebViewTestApp();
}
} // namespace

int main (int argc, char* argv[])
{
    // The web view's child process is this program started again: JUCE's application main
    // recognises it by its arguments and runs the web view there instead of the application.
    juce::JUCEApplicationBase::createInstance = &createManualWebViewTestApp;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
