/*
 * Holds one replaceable factory in a function-local static; create() reads it on each call and
 * setFactory() swaps it.
 */
#include "ui/drawers/ManualBrowser.h"

#include "ui/drawers/WebViewManualBrowser.h"

namespace
{
ManualBrowser::Factory& currentManualBrowserFactory()
{
    // Built on first use, so setFactory() also works during static initialisation.
    static ManualBrowser::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<ManualBrowser> ManualBrowser::create()
{
    if (const auto& factory = currentManualBrowserFactory())
        return factory();
    return std::make_unique<WebViewManualBrowser>();
}

ManualBrowser::Factory ManualBrowser::setFactory (Factory factory)
{
    return std::exchange (currentManualBrowserFactory(), std::move (factory));
}
