#pragma once

// The one process-wide source of interface text: key to text in the active language, with an
// optional English override file beside the running module as fallback. translate may be called
// from any thread; loads (setLanguage, loadEmbeddedLanguage) run on the message thread.

#include "ui/locale/LocaleListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

/** Key to text; keys compare case-sensitively. */
using LocaleTable = std::unordered_map<juce::String, juce::String>;

class LocaleManager
{
public:
    /** Reads its override file from getModuleLocalesDirectory(). */
    LocaleManager();

    /** Reads its override file from the given folder instead (tests, other hosts of the code). */
    explicit LocaleManager (const juce::File& localesDirectory);

    ~LocaleManager();

    /** The process-wide manager, created on first use and kept until the process exits. */
    static LocaleManager& getInstance();

    /** The active language's text, else (outside English) the override file's, else "[key]". */
    juce::String translate (const juce::String& key) const;

    /** Refreshes the fallback table from the override file unless code is the fallback code,
        then loads the embedded table of code. */
    bool setLanguage (const juce::String& code);

    /** Replaces the active table by the embedded one of code ("en", "ru", "jp", "pt", "de", "es",
        "fr") and posts one notification. False, with nothing changed, for any other code. */
    bool loadEmbeddedLanguage (const juce::String& code);

    juce::String getCurrentLanguage() const;

    /** Null and already-registered listeners are ignored. Safe from any thread. */
    void addListener (LocaleListener* listener);
    void removeListener (LocaleListener* listener);

    /** "en", "ru", "jp", "pt", "de", "es", "fr": the language index order. */
    static juce::StringArray getAvailableLanguages();

    juce::String getCopyrightNotice() const;

    /** The folder whose "en.json" may supply texts that the active table lacks. */
    juce::File getLocalesDirectory() const;

    /** "locales" in the folder of the module that holds this code: the executable in the
        standalone build, the plug-in's shared library inside a plug-in bundle. */
    static juce::File getModuleLocalesDirectory();

    /** Reads a whole locale document into table; false (table untouched) when the text is empty,
        not JSON, or its root is not an object. Members whose values are not strings are skipped. */
    static bool loadLocaleFile (const juce::File& file, LocaleTable& table);

private:
    static bool parseLocaleJson (const juce::String& text, LocaleTable& table);
    void notifyLocaleChanged();
    void deliverLocaleChanged();

    LocaleTable currentTable;
    LocaleTable fallbackTable;
    juce::String currentLanguage{ "en" };
    const juce::String fallbackLanguage{ "en" };
    std::vector<LocaleListener*> listeners;
    const juce::File localesDirectory;

    // Liveness of this manager for notifications still queued when it is destroyed.
    std::shared_ptr<std::atomic<bool>> alive{ std::make_shared<std::atomic<bool>> (true) };

    juce::CriticalSection tableLock;
    juce::CriticalSection listenerLock;

    JUCE_DECLARE_NON_COPYABLE (LocaleManager)
};
