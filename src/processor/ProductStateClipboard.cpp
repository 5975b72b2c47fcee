/*
 * Turns a snapshot into one self-contained tree and prints it as XML. The scalar fields become
 * properties of the root, while each state tree passes through wrap, which puts it under a parent
 * with a fixed name whatever its own type is.
 */
#include "processor/ProductStateClipboard.h"

namespace ProductStateClipboard
{
namespace
{
    // A ValueTree refers to shared data and a node has one parent at a time, so the content is
    // copied before it is appended. An invalid tree leaves the wrapper childless.
    juce::ValueTree wrap (const juce::Identifier& type, const juce::ValueTree& content)
    {
        juce::ValueTree wrapper (type);
        if (content.isValid())
            wrapper.appendChild (content.createCopy(), nullptr);
        return wrapper;
    }
} // namespace

juce::ValueTree createClipboardTree (const StateSnapshot& snapshot, const juce::String& productName)
{
    juce::ValueTree tree ("OVELProductStateClipboard");
    tree.setProperty ("formatVersion", formatVersion, nullptr);
    tree.setProperty ("productName", productName, nullptr);
    tree.setProperty ("label", snapshot.label, nullptr);
    tree.setProperty ("timestampMillis", snapshot.timestampMillis, nullptr);
    tree.setProperty ("macroRouterBlob", snapshot.macroRouterBlob, nullptr);

    tree.appendChild (wrap ("MainState", snapshot.mainState), nullptr);
    tree.appendChild (wrap ("ConvolutionState", snapshot.convolutionState), nullptr);
    tree.appendChild (wrap ("CrossfeedState", snapshot.crossfeedState), nullptr);
    tree.appendChild (wrap ("PostDSPEQState", snapshot.postDspEqState), nullptr);
    return tree;
}

juce::String createClipboardText (const StateSnapshot& snapshot, const juce::String& productName)
{
    if (const auto xml = createClipboardTree (snapshot, productName).createXml())
        return xml->toString();
    return {};
}
} // namespace ProductStateClipboard
