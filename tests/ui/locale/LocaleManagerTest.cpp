// LocaleManager: lookup order, language loads, the English override file beside the module and
// listener notification through the message loop.

#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
// Delivers the notifications already posted; they are queued, so no waiting on a clock is needed.
void deliverPostedMessages()
{
    // Runs the loop for 20 ms on the calling thread, which has to be the message thread. Listeners
    // are called inside this call, so a test can check their counts as soon as it returns.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// A temporary folder standing in for the one beside the module. Declare it before the manager that
// uses it, so that it is removed after the manager is gone.
struct OverrideFolder
{
    juce::TemporaryFile folder{ "locales" };

    // TemporaryFile just picks an unused name; the directory has to be made here.
    OverrideFolder() { folder.getFile().createDirectory(); }
    // Runs before the TemporaryFile member is destroyed, which could not remove a folder that
    // still has files in it.
    ~OverrideFolder() { folder.getFile().deleteRecursively(); }

    juce::File directory() const { return folder.getFile(); }
    // Replaces the whole file. The manager sees the new text when a language is next set, not at
    // once.
    void writeEnglish (const juce::String& text) const { directory().getChildFile ("en.json").replaceWithText (text); }
};

// Counts the call before running onChange, which may be empty. The callback lets a test change
// registrations in the middle of a delivery.
struct CountingListener : LocaleListener
{
    std::function<void()> onChange;
    int calls = 0;

    void localeChanged() override
    {
        ++calls;
        if (onChange)
            onChange();
    }
};
} // namespace

TEST (LocaleManager, BeforeAnyLoadEveryKeyIsBracketed)
{
    // An empty juce::File gives the manager no override folder, so what these tests see does not
    // depend on files on the machine.
    LocaleManager manager{ juce::File() };
    EXPECT_EQ (manager.translate ("colorpanel_title"), "[colorpanel_title]");
    // The current language already reads "en" although no table is loaded, so the code alone does
    // not show that texts are available.
    EXPECT_EQ (manager.getCurrentLanguage(), "en");
}

TEST (LocaleManager, LoadsEachEmbeddedLanguageAndRefusesOtherCodes)
{
    LocaleManager manager{ juce::File() };

    // Texts quoted by the showing components, one language each.
    const struct
    {
        const char* code;
        const char* key;
        const char* text;
    } cases[] = {
        { "en", "presetpanel_load", "LOAD" },
        { "ru", "presetpanel_load", "ЗАГРУЗИТЬ" },
        { "jp", "presetpanel_close", "閉じる" },
        { "pt", "presetpanel_user", "USUÁRIO" },
        { "de", "presetpanel_open", "ÖFFNEN" },
        { "es", "presetpanel_delete", "ELIMINAR" },
        { "fr", "presetpanel_factory", "USINE" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (manager.loadEmbeddedLanguage (c.code)) << c.code;
        EXPECT_EQ (manager.getCurrentLanguage(), c.code);
        EXPECT_EQ (manager.translate (c.key), juce::CharPointer_UTF8 (c.text)) << c.code;
    }

    // The loop above ended with "fr", and a refused code must leave both the code and the table as
    // they were. "EN" shows that case matters; "en.json" and "../en" show that a code is not
    // treated as a file name or path.
    for (const auto* code : { "EN", "xx", "", "en.json", "../en" })
    {
        EXPECT_FALSE (manager.loadEmbeddedLanguage (code)) << code;
        EXPECT_EQ (manager.getCurrentLanguage(), "fr");
        EXPECT_EQ (manager.translate ("presetpanel_factory"), "USINE");
    }
}

TEST (LocaleManager, AvailableLanguagesAreInIndexOrder)
{
    // The position here is the language index, in the same order as the caption tables in
    // LanguageIndexTest.cpp: index 2 is Japanese in both. Changing the order in one place breaks
    // the other.
    EXPECT_EQ (LocaleManager::getAvailableLanguages(), juce::StringArray ({ "en", "ru", "jp", "pt", "de", "es", "fr" }));
}

TEST (LocaleManager, CopyrightNoticeComesFromTheTable)
{
    LocaleManager manager{ juce::File() };
    ASSERT_TRUE (manager.setLanguage ("en"));
    EXPECT_EQ (manager.getCopyrightNotice(), manager.translate ("copyright_notice"));
    EXPECT_FALSE (manager.getCopyrightNotice().startsWith ("["));
}

TEST (LocaleManager, OverrideFileFillsKeysTheActiveTableLacks)
{
    OverrideFolder folder;
    // One key that the Russian table lacks and one that it has, to show both sides of the lookup
    // order.
    folder.writeEnglish (R"({ "extra_key": "From file", "presetpanel_load": "NOT USED" })");
    LocaleManager manager{ folder.directory() };

    ASSERT_TRUE (manager.setLanguage ("ru"));
    EXPECT_EQ (manager.translate ("extra_key"), "From file");
    EXPECT_EQ (manager.translate ("presetpanel_load"), juce::CharPointer_UTF8 ("ЗАГРУЗИТЬ")) << "active table first";
    EXPECT_EQ (manager.translate ("missing_key"), "[missing_key]");

    // English never consults the fallback table, even after it was filled.
    ASSERT_TRUE (manager.setLanguage ("en"));
    // The same manager has already read extra_key from the file, so the brackets come from the
    // active language being English and not from an empty fallback table.
    EXPECT_EQ (manager.translate ("extra_key"), "[extra_key]");
}

TEST (LocaleManager, WithoutOverrideFileAMissingKeyIsBracketedInEveryLanguage)
{
    OverrideFolder folder;
    // The folder exists but holds no en.json: the load still succeeds, and a key that German lacks
    // has nowhere else to be found.
    LocaleManager manager{ folder.directory() };

    ASSERT_TRUE (manager.setLanguage ("de"));
    EXPECT_EQ (manager.translate ("onboarding_guide_offline_play_nudge"), "[onboarding_guide_offline_play_nudge]");
}

TEST (LocaleManager, OverrideFileRules)
{
    // Loaded first in every case so that two outcomes can be told apart: an ignored file leaves
    // "old text", while an accepted one replaces the whole table and "kept" becomes "[kept]".
    const juce::String previous = R"({ "kept": "old text" })";

    // Each case: the override text written after `previous` was read; the fallback table after it.
    const struct
    {
        const char* name;
        const char* text;
        // Pairs of key and the text translate should then return; a key in brackets means that the
        // fallback table has no such entry.
        std::vector<std::pair<juce::String, juce::String>> expected;
    } cases[] = {
        { "array root is ignored", R"([ { "kept": "new" } ])", { { "kept", "old text" } } },
        { "invalid JSON is ignored", R"({ "kept": )", { { "kept", "old text" } } },
        { "empty file is ignored", "", { { "kept", "old text" } } },
        { "string root is ignored", R"("text")", { { "kept", "old text" } } },
        { "empty object empties the table", "{}", { { "kept", "[kept]" } } },
        { "non-string members are dropped",
          R"({ "number": 3, "string": "3", "flag": true, "nothing": null, "list": ["a"], "object": { "a": "b" } })",
          { { "number", "[number]" }, { "string", "3" }, { "flag", "[flag]" }, { "nothing", "[nothing]" }, { "list", "[list]" }, { "object", "[object]" }, { "kept", "[kept]" } } },
        { "empty text is kept as empty", R"({ "blank": "" })", { { "blank", "" } } },
    };

    // A new folder and manager for each case, so no table carries over from the one before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OverrideFolder folder;
        LocaleManager manager{ folder.directory() };

        folder.writeEnglish (previous);
        ASSERT_TRUE (manager.setLanguage ("es"));
        folder.writeEnglish (c.text);
        // Setting the language that is already active still reads the file again; the cases depend
        // on that.
        ASSERT_TRUE (manager.setLanguage ("es"));

        // In the mixed case the number 3 is dropped while the string "3" stays, so values are not
        // converted to text. In the blank case the key is found with an empty text, which is not
        // the same as missing.
        for (const auto& [key, text] : c.expected)
            EXPECT_EQ (manager.translate (key), text) << key;
    }
}

TEST (LocaleManager, OverrideIsReadForAnyCodeButTheFallbackCode)
{
    OverrideFolder folder;
    folder.writeEnglish (R"({ "extra_key": "From file" })");
    LocaleManager manager{ folder.directory() };

    // "EN" is not a language, but it differs from "en", so the file is still read.
    EXPECT_FALSE (manager.setLanguage ("EN"));
    // A language other than English has to be active before translate looks in the fallback table.
    // The failed call above returned false but kept what it had read from the file.
    ASSERT_TRUE (manager.loadEmbeddedLanguage ("pt"));
    EXPECT_EQ (manager.translate ("extra_key"), "From file");
}

TEST (LocaleManager, AFolderNamedLikeTheOverrideFileIsSkipped)
{
    OverrideFolder folder;
    // The path exists but is a directory, so a test for mere existence would not be enough to
    // decide whether to read it.
    folder.directory().getChildFile ("en.json").createDirectory();
    LocaleManager manager{ folder.directory() };

    EXPECT_TRUE (manager.setLanguage ("jp"));
    EXPECT_EQ (manager.translate ("extra_key"), "[extra_key]");
}

TEST (LocaleManager, OverrideFolderIsBesideTheRunningModule)
{
    // In a plugin this is the plugin's own binary and not the host application, which is why the
    // folder is found from it.
    const auto module = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    EXPECT_EQ (LocaleManager::getModuleLocalesDirectory(), module.getParentDirectory().getChildFile ("locales"));
    EXPECT_EQ (LocaleManager().getLocalesDirectory(), LocaleManager::getModuleLocalesDirectory());
}

TEST (LocaleManager, EverySuccessfulLoadNotifiesEachListenerOnceInOrder)
{
    LocaleManager manager{ juce::File() };
    // Both listeners write to one vector, so it records the order between them as well as the
    // number of calls.
    std::vector<int> order;
    CountingListener first, second;
    first.onChange = [&]
    { order.push_back (1); };
    second.onChange = [&]
    { order.push_back (2); };

    manager.addListener (&first);
    manager.addListener (&second);
    manager.addListener (&first); // a duplicate is ignored
    manager.addListener (nullptr);

    ASSERT_TRUE (manager.loadEmbeddedLanguage ("ru"));
    ASSERT_TRUE (manager.loadEmbeddedLanguage ("ru")); // the same code reloads and notifies again
    EXPECT_FALSE (manager.loadEmbeddedLanguage ("xx"));
    EXPECT_TRUE (order.empty()) << "notification is posted, not synchronous";

    deliverPostedMessages();
    // Two successful loads give two full rounds, not one merged notification. Had the duplicate
    // registration counted, each round would be 1, 2, 1; had the refused "xx" notified, there
    // would be a third round.
    EXPECT_EQ (order, (std::vector<int>{ 1, 2, 1, 2 }));

    // The listeners are declared after the manager and so destroyed before it, which is why they
    // are taken off first.
    manager.removeListener (&first);
    manager.removeListener (&first); // removing an unregistered listener does nothing
    manager.removeListener (nullptr);
    manager.removeListener (&second);
}

TEST (LocaleManager, ListenerRemovedBeforeDeliveryIsNotCalled)
{
    LocaleManager manager{ juce::File() };
    CountingListener listener;
    manager.addListener (&listener);

    ASSERT_TRUE (manager.loadEmbeddedLanguage ("de"));
    // The notification is already in the queue here. Who receives it is settled at delivery and
    // not when it was posted.
    manager.removeListener (&listener);
    deliverPostedMessages();

    EXPECT_EQ (listener.calls, 0);
}

TEST (LocaleManager, ListenersMayUnregisterThemselvesAndOthersDuringNotification)
{
    LocaleManager manager{ juce::File() };
    CountingListener first, second, third;
    // On the heap so that it can be destroyed during a delivery. Its own counter would go with it,
    // so the calls are counted in victimCalls outside.
    auto victim = std::make_unique<CountingListener>();
    int victimCalls = 0;
    victim->onChange = [&]
    { ++victimCalls; };

    // first removes itself; second removes and destroys the listener after it, and adds third.
    first.onChange = [&]
    { manager.removeListener (&first); };
    second.onChange = [&]
    {
        // Unregister first, then destroy. A delivery that walked a copied list without checking it
        // again would call the destroyed listener next.
        manager.removeListener (victim.get());
        victim.reset();
        manager.addListener (&third);
    };

    manager.addListener (&first);
    manager.addListener (&second);
    manager.addListener (victim.get());

    ASSERT_TRUE (manager.loadEmbeddedLanguage ("fr"));
    deliverPostedMessages();

    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (second.calls, 1);
    EXPECT_EQ (victimCalls, 0);
    EXPECT_EQ (third.calls, 0) << "added during delivery: waits for the next load";

    // In this round second's callback runs again: victim is now null, so its removal does nothing,
    // and adding third again is ignored as a duplicate. That is why third is called exactly once.
    ASSERT_TRUE (manager.loadEmbeddedLanguage ("es"));
    deliverPostedMessages();
    EXPECT_EQ (first.calls, 1);
    EXPECT_EQ (third.calls, 1);

    manager.removeListener (&second);
    manager.removeListener (&third);
}

TEST (LocaleManager, NotificationForADestroyedManagerIsDropped)
{
    CountingListener listener;
    {
        // The inner block destroys the manager between posting and delivery, while the listener
        // lives on to show that nothing reached it.
        LocaleManager manager{ juce::File() };
        manager.addListener (&listener);
        ASSERT_TRUE (manager.loadEmbeddedLanguage ("en"));
    }
    deliverPostedMessages();
    EXPECT_EQ (listener.calls, 0);
}

TEST (LocaleManager, TranslateIsSafeWhileTheLanguageChanges)
{
    LocaleManager manager{ juce::File() };
    // Loaded before the reader starts, so a bracketed result cannot come from the time before any
    // table existed.
    ASSERT_TRUE (manager.loadEmbeddedLanguage ("en"));
    std::atomic<bool> stop{ false };
    std::atomic<int> bracketed{ 0 };

    // Translates without pause on a second thread while the main thread swaps tables. A bracketed
    // answer would mean that the reader saw a table already emptied but not yet filled. This
    // relies on every language having the key.
    std::thread reader ([&]
                        {
                            while (! stop.load())
                                bracketed += manager.translate ("presetpanel_load").startsWith ("[") ? 1 : 0; });

    // Goes round the seven languages, i % 7, more than five times to give the two threads many
    // chances to meet.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE (manager.loadEmbeddedLanguage (LocaleManager::getAvailableLanguages()[i % 7]));

    // The flag has to be set before join, or the reader would loop for ever; the count is final
    // once join returns.
    stop = true;
    reader.join();
    EXPECT_EQ (bracketed.load(), 0);
    // Each successful load posted a notification, 41 in all with the first. They are delivered
    // while the manager still exists, so the next test starts without them in the queue.
    deliverPostedMessages();
}
