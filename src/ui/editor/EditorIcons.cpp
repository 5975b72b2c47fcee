/*
 * Builds each icon as a complete SVG document by putting path data between a common opening and
 * closing tag. The functions hold no state and return a new string on each call. Shapes with holes
 * are single paths filled by the even-odd rule, so an inner outline cuts through the outer one.
 * Circles are drawn as two half arcs, because an SVG arc that ends where it starts draws nothing.
 */
#include "ui/editor/EditorIcons.h"

namespace EditorIcons
{
namespace
{
    constexpr auto editorIconOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)";
    constexpr auto editorIconClose = "</svg>";

    juce::String editorIcon (const char* body)
    {
        return juce::String (editorIconOpen) + body + editorIconClose;
    }
} // namespace

// The outline has 32 points, four for each tooth. The last subpath is the hole, a circle of radius
// 3.6 around (12, 12).
juce::String gear()
{
    return editorIcon (R"(<path fill="#FFFFFF" fill-rule="evenodd" d=")"
                       "M19.15 10.09 L21.42 10.17 L21.42 13.83 L19.15 13.92 L18.41 15.70 L19.96 17.37 L17.37 19.96 L15.70 18.41 "
                       "L13.91 19.15 L13.83 21.42 L10.17 21.42 L10.08 19.15 L8.30 18.41 L6.63 19.96 L4.04 17.37 L5.59 15.70 "
                       "L4.85 13.91 L2.58 13.83 L2.58 10.17 L4.85 10.08 L5.59 8.30 L4.04 6.63 L6.63 4.04 L8.30 5.59 L10.09 4.85 "
                       "L10.17 2.58 L13.83 2.58 L13.92 4.85 L15.70 5.59 L17.37 4.04 L19.96 6.63 L18.41 8.30 Z "
                       "M15.6 12 A3.6 3.6 0 1 0 8.4 12 A3.6 3.6 0 1 0 15.6 12 Z"
                       R"("/>)");
}

// The first arc takes the long way round the disc, and the second returns with the opposite sweep,
// so it curves inwards. Its radius must be at least half the distance of about 13.4 between the
// tips, or SVG enlarges it.
juce::String moon()
{
    // The lit part of a disc of radius 9 around (11.5, 12.5), cut by a disc of radius 7.6 whose
    // centre sits up and to the right.
    return editorIcon (R"(<path fill="#FFFFFF" d="M14.1 3.9 A9 9 0 1 0 20.1 15.9 A7.6 7.6 0 0 1 14.1 3.9 Z"/>)");
}

// Stroked only, so the inside stays open. The outer parallels span x 4.5 to 19.5, just inside the
// circle of radius 9.
juce::String globe()
{
    return editorIcon (R"(<path fill="none" stroke="#FFFFFF" stroke-width="1.7" d="M12 3 A9 9 0 1 0 12 21 A9 9 0 1 0 12 3 Z"/>)"
                       R"(<path fill="none" stroke="#FFFFFF" stroke-width="1.5" d="M12 3 C8.2 5.6 8.2 18.4 12 21 C15.8 18.4 15.8 5.6 12 3 Z"/>)"
                       R"(<path fill="none" stroke="#FFFFFF" stroke-width="1.5" d="M3 12 L21 12 M4.5 7.6 L19.5 7.6 M4.5 16.4 L19.5 16.4"/>)");
}

// The head ends at y 12 and the shoulders start at 13.8, which keeps the two shapes apart.
juce::String account()
{
    return editorIcon (R"(<path fill="#FFFFFF" d="M16.2 7.8 A4.2 4.2 0 1 0 7.8 7.8 A4.2 4.2 0 1 0 16.2 7.8 Z"/>)"
                       R"(<path fill="#FFFFFF" d="M3.8 21 C3.8 16.7 7.4 13.8 12 13.8 C16.6 13.8 20.2 16.7 20.2 21 Z"/>)");
}

// The wells are circles of radius 1.6 in the same path as the body; they must not overlap, or the
// even-odd rule would fill the shared part.
juce::String palette()
{
    return editorIcon (R"(<path fill="#FFFFFF" fill-rule="evenodd" d=")"
                       "M12 3 C6.6 3 3 6.9 3 11.6 C3 16.3 6.8 20.2 11.3 20.2 C12.8 20.2 13.4 19.2 13 18 "
                       "C12.6 16.7 13.4 15.6 14.8 15.6 L16.9 15.6 C19.3 15.6 21 13.8 21 11.3 C21 6.7 17 3 12 3 Z "
                       "M9 11.3 A1.6 1.6 0 1 0 5.8 11.3 A1.6 1.6 0 1 0 9 11.3 Z "
                       "M11.3 7.4 A1.6 1.6 0 1 0 8.1 7.4 A1.6 1.6 0 1 0 11.3 7.4 Z "
                       "M15.9 7.4 A1.6 1.6 0 1 0 12.7 7.4 A1.6 1.6 0 1 0 15.9 7.4 Z "
                       "M18.6 11 A1.6 1.6 0 1 0 15.4 11 A1.6 1.6 0 1 0 18.6 11 Z"
                       R"("/>)");
}

// Radii 9.5 and 7.8 leave a ring 1.7 thick. The hook is a stroke with round ends, and the dot is a
// separate filled circle.
juce::String help()
{
    return editorIcon (R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M12 2.5 A9.5 9.5 0 1 0 12 21.5 A9.5 9.5 0 1 0 12 2.5 Z M12 4.2 A7.8 7.8 0 1 1 12 19.8 A7.8 7.8 0 1 1 12 4.2 Z"/>)"
                       R"(<path fill="none" stroke="#FFFFFF" stroke-width="1.9" stroke-linecap="round" d="M9.4 9.5 C9.4 7.9 10.6 6.9 12 6.9 C13.5 6.9 14.7 7.9 14.7 9.3 C14.7 11.3 12 11.5 12 13.9"/>)"
                       R"(<path fill="#FFFFFF" d="M13.2 16.9 A1.2 1.2 0 1 0 10.8 16.9 A1.2 1.2 0 1 0 13.2 16.9 Z"/>)");
}
} // namespace EditorIcons
