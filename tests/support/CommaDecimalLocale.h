#pragma once

// Switches LC_NUMERIC to a comma-decimal German locale for the scope of one test, compiling the
// locale into a private folder first (the machine need not have it installed). active() is false
// when that is not possible here; the previous locale is restored on destruction.

#include <juce_core/juce_core.h>

#include <clocale>
#include <cstdlib>
#include <string>

class CommaDecimalLocale
{
public:
    CommaDecimalLocale()
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("curve-import-locale");
        folder.createDirectory();
        const auto compiled = folder.getChildFile ("de_DE.utf8");
        if (!compiled.isDirectory())
        {
            juce::ChildProcess compile;
            if (!compile.start (juce::StringArray{ "localedef", "-i", "de_DE", "-f", "UTF-8", compiled.getFullPathName() }))
                return;
            compile.readAllProcessOutput();
            if (!compiled.isDirectory())
                return;
        }

        setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        previous = std::setlocale (LC_NUMERIC, nullptr);
        switched = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        // The C library now stops at the ".": proof that the comma is the decimal mark.
        isActive = switched && std::strtod ("1.5", nullptr) == 1.0;
    }

    ~CommaDecimalLocale()
    {
        if (switched)
            std::setlocale (LC_NUMERIC, previous.c_str());
        unsetenv ("LOCPATH");
    }

    bool active() const { return isActive; }

    CommaDecimalLocale (const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator= (const CommaDecimalLocale&) = delete;

private:
    std::string previous;
    bool switched = false, isActive = false;
};
