#pragma once

// Implemented by components that show localised text: localeChanged runs on the message thread,
// one call per successful language load, after the new table is in force.

class LocaleListener
{
public:
    /** Does not unregister: a listener removes itself from the LocaleManager in its own destructor. */
    virtual ~LocaleListener() = default;

    /** Re-read every keyed text (LocaleManager::translate) and every picked caption. */
    virtual void localeChanged() = 0;
};
