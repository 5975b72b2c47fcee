#include "ui/locale/LocaleManager.h"

#include "BinaryData.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace
{
struct EmbeddedLanguage
{
    const char* code;
    const char* data;
    int size;
};

// Index order is the language index order (en, ru, jp, pt, de, es, fr).
const EmbeddedLanguage embeddedLanguages[] = {
    { "en", BinaryData::en_json, BinaryData::en_jsonSize },
    { "ru", BinaryData::ru_json, BinaryData::ru_jsonSize },
    { "jp", BinaryData::jp_json, BinaryData::jp_jsonSize },
    { "pt", BinaryData::pt_json, BinaryData::pt_jsonSize },
    { "de", BinaryData::de_json, BinaryData::de_jsonSize },
    { "es", BinaryData::es_json, BinaryData::es_jsonSize },
    { "fr", BinaryData::fr_json, BinaryData::fr_jsonSize },
};

const EmbeddedLanguage* findEmbeddedLanguage (const juce::String& code)
{
    for (const auto& language : embeddedLanguages)
        if (code == language.code)
            return &language;

    return nullptr;
}
} // namespace

LocaleManager::LocaleManager()
    : LocaleManager (getModuleLocalesDirectory())
{
}

LocaleManager::LocaleManager (const juce::File& directory)
    : localesDirectory (directory)
{
}

LocaleManager::~LocaleManager()
{
    alive->store (false);
}

LocaleManager& LocaleManager::getInstance()
{
    static LocaleManager instance;
    return instance;
}

juce::String LocaleManager::translate (const juce::String& key) const
{
    const juce::ScopedLock lock (tableLock);

    if (const auto found = currentTable.find (key); found != currentTable.end())
        return found->second;

    if (currentLanguage != fallbackLanguage)
        if (const auto found = fallbackTable.find (key); found != fallbackTable.end())
            return found->second;

    return "[" + key + "]";
}

bool LocaleManager::setLanguage (const juce::String& code)
{
    const juce::ScopedLock lock (tableLock);

    // Only the fixed fallback language ever names a file; the requested code never does, so a
    // code from outside cannot steer which file is read.
    if (code != fallbackLanguage)
    {
        const auto overrideFile = getLocalesDirectory().getChildFile (fallbackLanguage + ".json");

        if (overrideFile.existsAsFile())
            loadLocaleFile (overrideFile, fallbackTable);
    }

    return loadEmbeddedLanguage (code);
}

bool LocaleManager::loadEmbeddedLanguage (const juce::String& code)
{
    const juce::ScopedLock lock (tableLock);

    const auto* language = findEmbeddedLanguage (code);
    if (language == nullptr)
        return false;

    LocaleTable table;
    if (!parseLocaleJson (juce::String::fromUTF8 (language->data, language->size), table))
        return false;

    currentTable = std::move (table);
    currentLanguage = code;
    notifyLocaleChanged();
    return true;
}

juce::String LocaleManager::getCurrentLanguage() const
{
    const juce::ScopedLock lock (tableLock);
    return currentLanguage;
}

void LocaleManager::addListener (LocaleListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock (listenerLock);

    if (std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void LocaleManager::removeListener (LocaleListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock (listenerLock);

    if (const auto found = std::find (listeners.begin(), listeners.end(), listener); found != listeners.end())
        listeners.erase (found);
}

juce::StringArray LocaleManager::getAvailableLanguages()
{
    juce::StringArray codes;

    for (const auto& language : embeddedLanguages)
        codes.add (language.code);

    return codes;
}

juce::String LocaleManager::getCopyrightNotice() const
{
    return translate ("copyright_notice");
}

juce::File LocaleManager::getLocalesDirectory() const
{
    return localesDirectory;
}

juce::File LocaleManager::getModuleLocalesDirectory()
{
    // JUCE resolves this from the module that holds its own code (on Linux, dladdr on one of its
    // functions), so inside a plug-in it names the plug-in's library, not the host program.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("locales");
}

bool LocaleManager::loadLocaleFile (const juce::File& file, LocaleTable& table)
{
    return parseLocaleJson (file.loadFileAsString(), table);
}

bool LocaleManager::parseLocaleJson (const juce::String& text, LocaleTable& table)
{
    if (text.isEmpty())
        return false;

    const auto root = juce::JSON::parse (text);
    const auto* object = root.getDynamicObject();

    // Invalid JSON parses to void, and arrays, strings and numbers carry no dynamic object, so only
    // a root object gets past here.
    if (object == nullptr)
        return false;

    table.clear();

    for (const auto& member : object->getProperties())
        if (member.value.isString())
            table[member.name.toString()] = member.value.toString();

    return true;
}

void LocaleManager::notifyLocaleChanged()
{
    // No lock here: posting reads no listener, and setLanguage calls this while it holds the
    // table lock, whereas delivery holds the listener lock while listeners translate. Taking the
    // listener lock here too would order the two locks both ways.
    //
    // The message carries this manager; the flag drops it when the manager has gone meanwhile.
    auto deliver = [this, isAlive = alive]
    {
        if (isAlive->load())
            deliverLocaleChanged();
    };

    juce::MessageManager::callAsync (std::move (deliver));
}

void LocaleManager::deliverLocaleChanged()
{
    const juce::ScopedLock lock (listenerLock);

    // Walk a snapshot so that a listener may add or remove listeners (itself included) from its
    // callback; one removed meanwhile is skipped rather than called through a stale pointer.
    const auto snapshot = listeners;

    for (auto* listener : snapshot)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->localeChanged();
}
