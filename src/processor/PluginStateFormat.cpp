#include "processor/PluginStateFormat.h"

#include "dsp/posteq/TextDecoding.h"

#include <cmath>
#include <cstring>
#include <set>

namespace PluginStateFormat
{
namespace
{
    // The framework's binary XML header: magic number, then the text length (both little-endian).
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;
    constexpr int binaryXmlHeaderBytes = 8;

    const juce::Identifier persistDeviceSelection ("persist_device_selection");
    const juce::Identifier selectedDeviceUuid ("selected_device_uuid");
    const juce::Identifier selectedDeviceName ("selected_device_name");
    const juce::Identifier curveBlobProperty ("postdsp_curve_blob");

    // The parameter children as juce::AudioProcessorValueTreeState keeps them.
    const juce::Identifier parameterChildType ("PARAM");
    const juce::Identifier parameterIdProperty ("id");
    const juce::Identifier parameterValueProperty ("value");

    struct Revision
    {
        const char* key;
        const char* id;
    };

    constexpr Revision splitColumnRevision{ "graph_layout_defaults_revision", "2026-09-30-split-column-width-600-v1" };
    constexpr Revision driveModeRevision{ "forced_state_defaults_revision", "2026-07-03-factory-drive-mode-default-v1" };
    constexpr int revisedRightColumnWidth = 600;

    //==============================================================================
    // Walks a value-tree stream exactly as juce::ValueTree::readFromStream and juce::var::readFromStream
    // read it, checking every count against the bytes left before the framework trusts it.
    class ValueTreeStreamChecker
    {
    public:
        ValueTreeStreamChecker (const void* data, size_t size)
            : next (static_cast<const juce::uint8*> (data))
            , remaining (size)
        {
        }

        bool checkTree (int depth)
        {
            bool isEmpty = true;
            if (depth > maxNestingDepth || !skipString (isEmpty) || isEmpty)
                return false;

            int numProperties = 0;
            if (!readCompressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > remaining)
                return false;

            for (int i = 0; i < numProperties; ++i)
                if (!skipString (isEmpty) || isEmpty || !checkVar (depth))
                    return false;

            int numChildren = 0;
            if (!readCompressedInt (numChildren) || numChildren < 0 || (size_t) numChildren > remaining)
                return false;

            for (int i = 0; i < numChildren; ++i)
                if (!checkTree (depth + 1))
                    return false;

            return true;
        }

    private:
        enum Marker : juce::uint8
        {
            intMarker = 1,
            boolTrueMarker = 2,
            boolFalseMarker = 3,
            doubleMarker = 4,
            stringMarker = 5,
            int64Marker = 6,
            arrayMarker = 7,
            binaryMarker = 8
        };

        /** Names and texts are saved again as XML text, which must be valid UTF-8 to load. */
        static bool isUtf8 (const juce::uint8* text, size_t length) { return TextDecoding::isWellFormedUtf8 (text, length); }

        /** The length of the text that starts at next, within count bytes. */
        size_t textLength (size_t count) const
        {
            const auto* end = static_cast<const juce::uint8*> (std::memchr (next, 0, count));
            return end != nullptr ? (size_t) (end - next) : count;
        }

        bool readByte (juce::uint8& value)
        {
            if (remaining == 0)
                return false;
            value = *next++;
            --remaining;
            return true;
        }

        bool skip (size_t count)
        {
            if (count > remaining)
                return false;
            next += count;
            remaining -= count;
            return true;
        }

        bool readCompressedInt (int& value)
        {
            juce::uint8 sizeByte = 0;
            if (!readByte (sizeByte))
                return false;

            const auto numBytes = (size_t) (sizeByte & 0x7f);
            if (numBytes > sizeof (juce::uint32) || numBytes > remaining)
                return false;

            juce::uint32 magnitude = 0;
            for (size_t i = 0; i < numBytes; ++i)
                magnitude |= (juce::uint32) next[i] << (8 * i);
            skip (numBytes);

            // Negated in unsigned arithmetic, as the framework's result wraps for the extreme value.
            value = (int) ((sizeByte & 0x80) != 0 ? 0u - magnitude : magnitude);
            return true;
        }

        bool skipString (bool& isEmpty)
        {
            const auto* end = static_cast<const juce::uint8*> (std::memchr (next, 0, remaining));
            if (end == nullptr)
                return false;
            isEmpty = end == next;
            return isUtf8 (next, (size_t) (end - next)) && skip ((size_t) (end - next) + 1);
        }

        bool checkVar (int depth)
        {
            int numBytes = 0;
            if (!readCompressedInt (numBytes) || numBytes < 0 || (size_t) numBytes > remaining)
                return false;
            if (numBytes == 0)
                return true; // a void value; no marker follows

            juce::uint8 marker = 0;
            readByte (marker);
            const auto payload = (size_t) numBytes - 1;

            switch (marker)
            {
                case intMarker:
                    return payload == sizeof (juce::int32) && skip (payload);
                case int64Marker:
                case doubleMarker:
                    return payload == sizeof (juce::int64) && skip (payload);
                case boolTrueMarker:
                case boolFalseMarker:
                    return payload == 0;
                case arrayMarker:
                    return checkArray (payload, depth);
                case stringMarker: // the text up to its terminator must survive a save as XML
                    return payload <= remaining && isUtf8 (next, textLength (payload)) && skip (payload);
                default: // binary data and unknown kinds: the framework takes the payload as it is
                    return skip (payload);
            }
        }

        bool checkArray (size_t payload, int depth)
        {
            if (depth + 1 > maxNestingDepth)
                return false;

            const auto endRemaining = remaining - payload;
            int numElements = 0;
            if (!readCompressedInt (numElements) || numElements < 0 || (size_t) numElements > remaining)
                return false;

            for (int i = 0; i < numElements; ++i)
                if (!checkVar (depth + 1))
                    return false;

            // The framework reads the elements, not the declared size: both must agree.
            return remaining == endRemaining;
        }

        const juce::uint8* next;
        size_t remaining;
    };

    //==============================================================================
    bool startsWith (const char* text, const char* end, const char* prefix)
    {
        const auto length = std::strlen (prefix);
        return (size_t) (end - text) >= length && std::memcmp (text, prefix, length) == 0;
    }

    /** Skips to just past the terminator; false when the text ends first. */
    bool skipPast (const char*& text, const char* end, const char* terminator)
    {
        for (; text < end; ++text)
        {
            if (startsWith (text, end, terminator))
            {
                text += std::strlen (terminator);
                return true;
            }
        }
        return false;
    }

    /** Follows the element structure of XML text the way the framework's parser reads it (tags,
        quoted attribute values, comments, processing instructions, CDATA) and refuses nesting deeper
        than maxNestingDepth and any document type declaration. */
    bool isSafeXmlText (const char* text, const char* end)
    {
        int depth = 0;
        while (text < end)
        {
            if (*text != '<')
            {
                ++text;
                continue;
            }

            if (startsWith (text, end, "<!--"))
            {
                if (!skipPast (text, end, "-->"))
                    return true; // unterminated: the parser stops here too
                continue;
            }
            if (startsWith (text, end, "<![CDATA["))
            {
                if (!skipPast (text, end, "]]>"))
                    return true;
                continue;
            }
            if (startsWith (text, end, "<!"))
                return false;
            if (startsWith (text, end, "<?"))
            {
                if (!skipPast (text, end, "?>"))
                    return true;
                continue;
            }

            const bool isClosingTag = startsWith (text, end, "</");
            if (isClosingTag)
                --depth;
            else if (++depth > maxNestingDepth)
                return false;

            // Inside the tag: '>' ends it unless quoted; "/>" closes the element it opened.
            char quote = 0;
            char previous = 0;
            for (++text; text < end; previous = *text, ++text)
            {
                if (quote != 0)
                {
                    if (*text == quote)
                        quote = 0;
                }
                else if (*text == '"' || *text == '\'')
                    quote = *text;
                else if (*text == '>')
                {
                    if (previous == '/' && !isClosingTag)
                        --depth;
                    ++text;
                    break;
                }
            }
        }
        return true;
    }

    /** XML forbids an attribute twice on one element, and the framework would turn it into two
        properties of one name, of which a later removal takes only the first. */
    bool hasRepeatedAttribute (const juce::XmlElement& element)
    {
        std::set<juce::String> names;
        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (!names.insert (element.getAttributeName (i)).second)
                return true;

        for (const auto* child : element.getChildIterator())
            if (hasRepeatedAttribute (*child))
                return true;
        return false;
    }

    bool isFiniteNumber (const juce::var& value)
    {
        if (value.isInt() || value.isInt64() || value.isBool())
            return true;
        if (value.isDouble())
            return std::isfinite ((float) (double) value);
        if (!value.isString())
            return false;

        const auto text = value.toString().trim();
        return text.isNotEmpty()
               && text.containsOnly ("0123456789+-.eE")
               && text.containsAnyOf ("0123456789")
               && std::isfinite ((float) text.getDoubleValue());
    }

    /** Whether the tree looks like a parameter tree of ours: most of its parameter children name a
        parameter of the given tree, and at least one does. */
    bool holdsOurParameters (const juce::ValueTree& tree, const juce::AudioProcessorValueTreeState& parameters)
    {
        int known = 0, unknown = 0;
        for (const auto& child : tree)
        {
            if (!child.hasType (parameterChildType))
                continue;
            if (parameters.getParameter (child.getProperty (parameterIdProperty).toString()) != nullptr)
                ++known;
            else
                ++unknown;
        }
        return known > 0 && known > unknown;
    }

    /** A parameter value that is not a finite number would reach the engine as NaN; it is dropped, so
        the framework gives that parameter its default instead. */
    void dropUnusableParameterValues (juce::ValueTree& tree)
    {
        for (auto child : tree)
            if (child.hasType (parameterChildType) && child.hasProperty (parameterValueProperty)
                && !isFiniteNumber (child.getProperty (parameterValueProperty)))
                child.removeProperty (parameterValueProperty, nullptr);
    }

    /** A value-tree stream may name properties and child trees in ways XML cannot: such a state would
        load, but its next save could not be read back, and the project would lose its state. Those
        names are dropped here, at every level. */
    void dropNamesXmlCannotHold (juce::ValueTree& tree)
    {
        for (int i = tree.getNumProperties(); --i >= 0;)
        {
            const auto name = tree.getPropertyName (i);
            if (!juce::XmlElement::isValidXmlName (name.toString()))
                tree.removeProperty (name, nullptr);
        }

        for (int i = tree.getNumChildren(); --i >= 0;)
        {
            auto child = tree.getChild (i);
            if (juce::XmlElement::isValidXmlName (child.getType().toString()))
                dropNamesXmlCannotHold (child);
            else
                tree.removeChild (i, nullptr);
        }
    }

    /** The main tree under its current type name, whatever the form called it. */
    juce::ValueTree asMainTree (const juce::ValueTree& tree)
    {
        if (tree.hasType (mainTreeType))
            return tree;

        juce::ValueTree renamed (mainTreeType);
        renamed.copyPropertiesAndChildrenFrom (tree, nullptr);
        return renamed;
    }

    /** The tree when it is a usable main tree, else an invalid tree. */
    juce::ValueTree checkedMainTree (const juce::ValueTree& candidate, const juce::AudioProcessorValueTreeState& mainTree)
    {
        if (!candidate.isValid() || !holdsOurParameters (candidate, mainTree))
            return {};

        auto tree = asMainTree (candidate);
        dropNamesXmlCannotHold (tree);
        dropUnusableParameterValues (tree);
        return tree;
    }

    juce::ValueTree checkedEqTree (const juce::ValueTree& candidate, const juce::AudioProcessorValueTreeState& eqTree)
    {
        if (!candidate.isValid()
            || !(candidate.hasProperty (curveBlobProperty) || holdsOurParameters (candidate, eqTree)))
            return {};

        auto tree = candidate;
        dropNamesXmlCannotHold (tree);
        dropUnusableParameterValues (tree);
        return tree;
    }

    ReadResult readCurrentForm (const juce::XmlElement& root,
                                const juce::AudioProcessorValueTreeState& mainTree,
                                const juce::AudioProcessorValueTreeState* eqTree)
    {
        ReadResult result;

        // A child that is present but unusable means the blob is damaged: take nothing from it rather
        // than half of it.
        if (const auto* mainXml = root.getChildByName (mainTreeType))
            if (!(result.mainState = checkedMainTree (juce::ValueTree::fromXml (*mainXml), mainTree)).isValid())
                return {};

        if (const auto* eqXml = root.getChildByName (eqStateTag); eqXml != nullptr && eqTree != nullptr)
            if (!(result.eqState = checkedEqTree (juce::ValueTree::fromXml (*eqXml), *eqTree)).isValid())
                return {};

        if (result.mainState.isValid() || result.eqState.isValid())
            result.form = Form::current;
        return result;
    }

    ReadResult mainTreeOnly (Form form, const juce::ValueTree& candidate, const juce::AudioProcessorValueTreeState& mainTree)
    {
        ReadResult result;
        result.mainState = checkedMainTree (candidate, mainTree);
        if (result.mainState.isValid())
            result.form = form;
        return result;
    }

    /** The parameter child of that id, appended when missing. */
    juce::ValueTree parameterChild (juce::ValueTree& tree, const juce::String& parameterId)
    {
        auto found = tree.getChildWithProperty (parameterIdProperty, parameterId);
        if (!found.isValid())
        {
            found = juce::ValueTree (parameterChildType);
            found.setProperty (parameterIdProperty, parameterId, nullptr);
            tree.appendChild (found, nullptr);
        }
        return found;
    }

    bool needsRevision (const juce::ValueTree& tree, const Revision& revision)
    {
        return tree.getProperty (revision.key).toString() != revision.id;
    }
} // namespace

//==============================================================================
void appendPostDspEqState (juce::XmlElement& root, const juce::ValueTree& eqCopy)
{
    if (!eqCopy.isValid())
        return;

    if (auto eqXml = eqCopy.createXml())
    {
        eqXml->setTagName (eqStateTag);
        root.addChildElement (eqXml.release());
    }
}

std::unique_ptr<juce::XmlElement> createStateXml (juce::ValueTree mainCopy, const juce::ValueTree& eqCopy)
{
    auto root = std::make_unique<juce::XmlElement> (stateRootTag);

    if (mainCopy.isValid())
    {
        // The chosen audio device belongs to this machine; it travels only when the user asked.
        if (!(bool) mainCopy.getProperty (persistDeviceSelection, false))
        {
            mainCopy.removeProperty (selectedDeviceUuid, nullptr);
            mainCopy.removeProperty (selectedDeviceName, nullptr);
        }

        if (auto mainXml = mainCopy.createXml())
            root->addChildElement (mainXml.release());
    }

    appendPostDspEqState (*root, eqCopy);
    return root;
}

std::unique_ptr<juce::XmlElement> parseBinaryXml (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= binaryXmlHeaderBytes
        || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (declaredLength <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + binaryXmlHeaderBytes;
    auto length = juce::jmin (sizeInBytes - binaryXmlHeaderBytes, declaredLength);

    // The text ends at its terminator, as the framework would read it.
    if (const auto* terminator = static_cast<const char*> (std::memchr (text, 0, (size_t) length)))
        length = (int) (terminator - text);

    // This product writes UTF-8; malformed text is refused before the framework reads it.
    if (!TextDecoding::isWellFormedUtf8 (reinterpret_cast<const juce::uint8*> (text), (size_t) length) || !isSafeXmlText (text, text + length))
        return {};

    auto xml = juce::parseXML (juce::String::fromUTF8 (text, length));
    if (xml != nullptr && hasRepeatedAttribute (*xml))
        return {};
    return xml;
}

bool isWellFormedValueTreeStream (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return false;
    return ValueTreeStreamChecker (data, sizeInBytes).checkTree (0);
}

ReadResult readStateBlob (const void* data,
                          int sizeInBytes,
                          const juce::AudioProcessorValueTreeState& mainTree,
                          const juce::AudioProcessorValueTreeState* eqTree)
{
    if (data == nullptr || sizeInBytes <= 0)
        return {};

    if (const auto xml = parseBinaryXml (data, sizeInBytes))
    {
        if (xml->hasTagName (stateRootTag))
            return readCurrentForm (*xml, mainTree, eqTree);
        return mainTreeOnly (Form::olderXml, juce::ValueTree::fromXml (*xml), mainTree);
    }

    if (!isWellFormedValueTreeStream (data, (size_t) sizeInBytes))
        return {};

    return mainTreeOnly (Form::olderStream, juce::ValueTree::readFromData (data, (size_t) sizeInBytes), mainTree);
}

bool applyStateDefaultsRevisions (juce::ValueTree& mainState, const juce::RangedAudioParameter* factoryDriveMode)
{
    bool changed = false;

    if (needsRevision (mainState, splitColumnRevision))
    {
        mainState.setProperty ("ui_editor_right_column_width", revisedRightColumnWidth, nullptr);
        mainState.setProperty (splitColumnRevision.key, splitColumnRevision.id, nullptr);
        changed = true;
    }

    if (needsRevision (mainState, driveModeRevision))
    {
        if (factoryDriveMode != nullptr)
        {
            const auto defaultValue = factoryDriveMode->convertFrom0to1 (factoryDriveMode->getDefaultValue());
            parameterChild (mainState, factoryDriveMode->paramID).setProperty (parameterValueProperty, defaultValue, nullptr);
        }
        mainState.setProperty (driveModeRevision.key, driveModeRevision.id, nullptr);
        changed = true;
    }

    return changed;
}
} // namespace PluginStateFormat
