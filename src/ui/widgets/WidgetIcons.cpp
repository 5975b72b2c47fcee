/*
 * Hands out the embedded SVG files as text. Each accessor decodes its own resource anew on every
 * call and keeps no state, so a caller that needs the text often should hold on to the string, as
 * ToggleIconButtonComponent does with the power icon.
 */
#include "WidgetIcons.h"

#include "BinaryData.h"

namespace WidgetIcons
{
    namespace
    {
        // The size is passed along, so the decoding does not depend on a terminating zero.
        juce::String text (const char* data, int size) { return juce::String::fromUTF8 (data, size); }
    } // namespace

    juce::String power() { return text (BinaryData::widget_power_svg, BinaryData::widget_power_svgSize); }
    juce::String chevron() { return text (BinaryData::widget_chevron_svg, BinaryData::widget_chevron_svgSize); }
    juce::String up() { return text (BinaryData::widget_up_svg, BinaryData::widget_up_svgSize); }
    juce::String down() { return text (BinaryData::widget_down_svg, BinaryData::widget_down_svgSize); }
    juce::String copy() { return text (BinaryData::widget_copy_svg, BinaryData::widget_copy_svgSize); }
    juce::String undo() { return text (BinaryData::widget_undo_svg, BinaryData::widget_undo_svgSize); }
    juce::String redo() { return text (BinaryData::widget_redo_svg, BinaryData::widget_redo_svgSize); }
    juce::String lock() { return text (BinaryData::widget_lock_svg, BinaryData::widget_lock_svgSize); }
    juce::String arrow() { return text (BinaryData::widget_arrow_svg, BinaryData::widget_arrow_svgSize); }
} // namespace WidgetIcons
