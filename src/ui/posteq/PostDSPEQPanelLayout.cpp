/*
 * Turns the EQ panel's size and two or three yes/no choices into plain rectangles, without
 * touching a component. compute asks neededHeight how tall the candidate arrangements must be at
 * this width, then hands the chosen one to arrange, which places the header first, since the body
 * starts where the header ends. The control rows, the analyser host and the graph then share the
 * body. Nothing is kept between calls. neededHeight and arrange add up the same constants
 * separately, so a changed row, gap or header must be changed in both.
 */
#include "PostDSPEQPanelLayout.h"

#include <array>

namespace
{
using EqPanelRect = juce::Rectangle<int>;
using EqLayout = PostDSPEQPanelLayout;

int atLeastZero (int value) noexcept { return juce::jmax (0, value); }

// Decides whether the status card fits beside the title block. Measurement and placement both ask
// here, so they cannot disagree about the header's shape.
bool hasWideHeader (int innerWidth) noexcept
{
    return innerWidth >= EqLayout::leftHeaderWidth + EqLayout::headerGap + EqLayout::minimumCardWidth;
}

// Must mirror placeHeader: side by side the header is one block high, while stacked the title row,
// subtitle and gap come on top of a card that keeps the full headerHeight.
int headerBlockHeight (int innerWidth) noexcept
{
    return hasWideHeader (innerWidth) ? EqLayout::headerHeight
                                      : EqLayout::titleRowHeight + EqLayout::stackedSubtitleHeight + EqLayout::headerGap + EqLayout::headerHeight;
}

bool isCompact (EqLayout::Arrangement arrangement) noexcept
{
    return arrangement == EqLayout::Arrangement::compactColumn || arrangement == EqLayout::Arrangement::compactStacked;
}

bool isColumn (EqLayout::Arrangement arrangement) noexcept
{
    return arrangement == EqLayout::Arrangement::column || arrangement == EqLayout::Arrangement::compactColumn;
}

int controlColumnHeight (EqLayout::Arrangement arrangement) noexcept
{
    return isCompact (arrangement) ? EqLayout::compactActionRowHeight + EqLayout::knobRowHeight + EqLayout::compactSlotRowHeight + 2 * EqLayout::rowGap
                                   : EqLayout::controlsHeight;
}

/** Cuts a slice of at most `wanted` pixels off the top of what is left, as removeFromTop does. */
struct VerticalCursor
{
    int y, rest;

    // With rest at 20, take (30) returns 20 and leaves 0, so later takes return 0 and their rows
    // collapse at the bottom edge. A negative request counts as 0, so y never moves back up. rest
    // must start non-negative.
    int take (int wanted) noexcept
    {
        const auto taken = juce::jmin (rest, juce::jmax (0, wanted));
        y += taken;
        rest -= taken;
        return taken;
    }
};

/** The action, knob and slot rows one under the other, as wide as the controls (at most 360). */
EqLayout::Rows stackRows (EqPanelRect controls, int actionHeight, int slotHeight)
{
    EqLayout::Rows rows;
    const auto width = juce::jmin (controls.getWidth(), EqLayout::rowWidth);
    VerticalCursor cursor{ controls.getY(), controls.getHeight() };
    const auto row = [&cursor, &controls, width] (int wanted, int shift)
    {
        // Read before take moves the cursor: the order in which the arguments of a parenthesised
        // call are evaluated is unspecified, so passing cursor.y directly could give the row's
        // bottom as its top.
        const auto top = cursor.y;
        return EqPanelRect (controls.getX() - shift, top, width, cursor.take (wanted));
    };

    rows.action = row (actionHeight, 0);
    cursor.take (EqLayout::rowGap);
    // The shift moves the knob row left without widening it, so its right edge moves left by the
    // same amount.
    rows.knob = row (EqLayout::knobRowHeight, EqLayout::knobRowShift);
    cursor.take (EqLayout::rowGap);
    rows.slot = row (slotHeight, 0);
    return rows;
}

/** The card's two labels inside it. */
void placeCardLabels (EqLayout& result)
{
    const auto& card = result.statusCard;
    const auto contentHeight = atLeastZero (card.getHeight() - 2 * EqLayout::cardPaddingY);
    const EqPanelRect content (card.getX() + EqLayout::cardPaddingX, card.getY() + EqLayout::cardPaddingY,
                             atLeastZero (card.getWidth() - 2 * EqLayout::cardPaddingX), contentHeight);
    // The caption takes its height first; in a card too short for both, the status text is the one
    // that shrinks, down to an empty box.
    const auto captionHeight = juce::jmin (contentHeight, EqLayout::cardCaptionHeight);
    result.correctionState = content.withHeight (captionHeight);
    result.status = content.withTrimmedTop (captionHeight);
}

/** Title (with the toggle), subtitle and card; returns the top of the body. */
int placeHeader (EqLayout& result, int w, int h, bool hasToggle)
{
    const auto wide = hasWideHeader (w);
    const auto h0 = juce::jmin (h, EqLayout::headerHeight);
    const auto lw = wide ? juce::jmin (w, EqLayout::leftHeaderWidth) : w;
    const auto t = juce::jmin (h0, EqLayout::titleRowHeight);
    const auto inset = EqLayout::inset;

    if (hasToggle)
    {
        // The toggle keeps its full size even where its slice or the title row is smaller. It is
        // centred there and may stick out, while the title starts after the slice and its width
        // never drops below zero.
        const auto slice = juce::jmin (lw, EqLayout::toggleSize);
        result.powerToggle = { inset + (slice - EqLayout::toggleSize) / 2, inset + (t - EqLayout::toggleSize) / 2, EqLayout::toggleSize, EqLayout::toggleSize };
        const auto titleX = inset + slice + juce::jmin (lw - slice, EqLayout::toggleGap);
        result.title = { titleX, inset, inset + lw - titleX, t };
    }
    else
    {
        result.title = { inset, inset, lw, t };
    }

    if (wide)
    {
        result.subtitle = { inset, inset + t, lw, h0 - t };
        const auto gap = juce::jmin (w - lw, EqLayout::headerGap);
        result.statusCard = { inset + lw + gap, inset, w - lw - gap, h0 };
        placeCardLabels (result);
        return inset + h0 + juce::jmin (h - h0, EqLayout::bodyGap);
    }

    // Narrow header: subtitle and card follow the title row at full width. The cursor stops at the
    // content's bottom edge, so the returned body top never lies beyond it.
    VerticalCursor cursor{ inset + t, h - t };
    const auto subtitleTop = cursor.y;
    result.subtitle = { inset, subtitleTop, w, cursor.take (EqLayout::stackedSubtitleHeight) };
    cursor.take (EqLayout::headerGap);
    const auto cardTop = cursor.y;
    result.statusCard = { inset, cardTop, w, cursor.take (EqLayout::headerHeight) };
    placeCardLabels (result);
    cursor.take (EqLayout::bodyGap);
    return cursor.y;
}
} // namespace

//==============================================================================
int PostDSPEQPanelLayout::neededHeight (Arrangement which, int width, bool hasHost)
{
    const auto w = atLeastZero (width - 2 * inset);
    const auto header = headerBlockHeight (w) + bodyGap;
    int body = 0;
    switch (which)
    {
        case Arrangement::column:
        case Arrangement::compactColumn:
            // The column places its host under the status card, which only lies to the right with
            // a wide header. The host's width is tested in its expanded form, even while it is not
            // expanded.
            if (!hasWideHeader (w) || (hasHost && w - expandedHostMargin < minimumHostWidth))
                return -1;
            // The host adds no height here, as it sits beside the controls.
            body = controlColumnHeight (which) + bodyGap + minimumGraphHeight;
            break;
        case Arrangement::band:
            if (!hasWideHeader (w) || w < bandWidth)
                return -1;
            // The three control rows share one strip of knob row height, and graph and host stand
            // side by side below it, so the taller minimum counts, not their sum.
            body = knobRowHeight + bodyGap + juce::jmax (minimumGraphHeight, hasHost ? minimumHostHeight : 0);
            break;
        case Arrangement::stacked:
        case Arrangement::compactStacked:
            body = controlColumnHeight (which) + bodyGap + (hasHost ? minimumHostHeight + bodyGap : 0) + minimumGraphHeight;
            break;
    }
    return 2 * inset + header + body;
}

PostDSPEQPanelLayout PostDSPEQPanelLayout::compute (int width, int height, bool hasToggle, bool hasHost, bool expanded)
{
    // The order is the preference: the first arrangement that fits wins, even if a later one needs
    // less height. If the column needed 520 and the compact column 480, a height of 500 would give
    // the compact column.
    constexpr std::array preference{ Arrangement::column, Arrangement::compactColumn, Arrangement::band, Arrangement::stacked, Arrangement::compactStacked };

    auto leastHeight = -1;
    auto leastArrangement = Arrangement::compactStacked;
    for (const auto candidate : preference)
    {
        const auto needed = neededHeight (candidate, width, hasHost);
        if (needed < 0)
            continue;
        if (needed <= height)
            return arrange (candidate, width, height, hasToggle, hasHost, expanded);
        // The strict comparison lets the earlier, preferred arrangement win a tie. The stacked
        // candidates always give a height, so leastHeight is set whenever the loop ends without
        // returning.
        if (leastHeight < 0 || needed < leastHeight)
        {
            leastHeight = needed;
            leastArrangement = candidate;
        }
    }
    // Nothing fits: lay out the least demanding arrangement at its own height and let it scroll.
    return arrange (leastArrangement, width, leastHeight, hasToggle, hasHost, expanded);
}

// Does not check that the arrangement suits the size; compute does that through neededHeight. With
// too little height the parts are cut from the bottom up rather than overlapping.
PostDSPEQPanelLayout PostDSPEQPanelLayout::arrange (Arrangement which, int width, int height, bool hasToggle, bool hasHost, bool expanded)
{
    PostDSPEQPanelLayout result;
    result.arrangement = which;
    result.contentHeight = atLeastZero (height);
    const auto w = atLeastZero (width - 2 * inset);
    const auto h = atLeastZero (height - 2 * inset);

    const auto bodyTop = placeHeader (result, w, h, hasToggle);
    const auto body = atLeastZero (inset + h - bodyTop);
    const auto columnHeight = controlColumnHeight (which);
    const auto rowsIn = [which] (EqPanelRect controls)
    { return isCompact (which) ? layoutCompactRows (controls) : layoutControlRows (controls); };

    if (isColumn (which))
    {
        // The control column on the left, the host beside it (or over the whole body's height
        // when expanded), the graph below the controls.
        const auto lw = juce::jmin (w, leftHeaderWidth);
        // Taken from the card that placeHeader has just set, so the unexpanded host lines up with
        // it.
        const auto rightX = result.statusCard.getX();
        const auto rw = result.statusCard.getWidth();
        if (hasHost && expanded)
        {
            const auto hostWidth = atLeastZero (w - expandedHostMargin);
            const auto left = w - hostWidth;
            result.host = { inset + left, bodyTop, hostWidth, body };
            result.controls = { inset, bodyTop, left - juce::jmin (left, headerGap), juce::jmin (body, columnHeight) };
            const auto rest = body - result.controls.getHeight();
            const auto graphTop = result.controls.getBottom() + juce::jmin (rest, bodyGap);
            // Top and height give up the same gap, so the graph still ends at the body's bottom;
            // with less than a gap left, its height is 0 and not negative.
            result.graph = { inset, graphTop, result.controls.getWidth(), rest - juce::jmin (rest, bodyGap) };
        }
        else
        {
            result.controls = { inset, bodyTop, lw, juce::jmin (body, columnHeight) };
            if (hasHost)
                result.host = { rightX, bodyTop, rw, result.controls.getHeight() };
            const auto rest = body - result.controls.getHeight();
            result.graph = { inset, result.controls.getBottom() + juce::jmin (rest, bodyGap), w, rest - juce::jmin (rest, bodyGap) };
        }
        result.rows = rowsIn (result.controls);
        return result;
    }

    if (which == Arrangement::band)
    {
        const auto bandHeight = juce::jmin (body, knobRowHeight);
        result.controls = { inset, bodyTop, juce::jmin (w, bandWidth), bandHeight };
        // Each removeFromLeft shortens this copy, so the calls must stay in left-to-right order. A
        // strip that is too narrow shortens the slot row first.
        auto band = result.controls;
        result.rows.action = band.removeFromLeft (bandActionWidth);
        band.removeFromLeft (bandGap);
        result.rows.knob = band.removeFromLeft (bandKnobWidth);
        band.removeFromLeft (bandGap);
        result.rows.slot = band.removeFromLeft (bandSlotWidth);

        const auto rest = body - bandHeight;
        const auto lowerTop = result.controls.getBottom() + juce::jmin (rest, bodyGap);
        const auto lower = rest - juce::jmin (rest, bodyGap);
        if (!hasHost)
        {
            result.graph = { inset, lowerTop, w, lower };
            return result;
        }
        const auto shared = atLeastZero (w - bodyGap);
        // Unexpanded, the host asks for two fifths of the shared width, 400 of 1000, then is held
        // between its own minimum and what leaves the graph its minimum. The inner jmin and jmax
        // keep the lower limit from passing the upper one when both minimums do not fit.
        const auto hostWidth = expanded ? atLeastZero (shared - bandExpandedGraphWidth)
                                        : juce::jlimit (juce::jmin (minimumHostWidth, shared), atLeastZero (juce::jmax (minimumHostWidth, shared - minimumGraphWidth)), shared * 2 / 5);
        result.graph = { inset, lowerTop, shared - hostWidth, lower };
        result.host = { inset + w - hostWidth, lowerTop, hostWidth, lower };
        return result;
    }

    // Stacked: the rows, then the host, then the graph, each across the whole width.
    VerticalCursor cursor{ bodyTop, body };
    // Braces evaluate left to right, so cursor.y is read before take advances it.
    result.controls = { inset, cursor.y, juce::jmin (w, rowWidth), cursor.take (columnHeight) };
    result.rows = rowsIn (result.controls);
    cursor.take (bodyGap);
    if (hasHost)
    {
        // Sets aside the gap and the graph's minimum before the host grows. It can be negative in
        // a short body; the jmax below then asks for the host's minimum, and the cursor cuts that
        // to what is left.
        const auto spare = cursor.rest - bodyGap - minimumGraphHeight;
        const auto wanted = expanded ? spare : juce::jlimit (minimumHostHeight, controlsHeight, spare);
        const auto hostTop = cursor.y;
        result.host = { inset, hostTop, w, cursor.take (juce::jmax (wanted, minimumHostHeight)) };
        cursor.take (bodyGap);
    }
    result.graph = { inset, cursor.y, w, cursor.rest };
    return result;
}

PostDSPEQPanelLayout::Rows PostDSPEQPanelLayout::layoutControlRows (juce::Rectangle<int> controls)
{
    return stackRows (controls, actionRowHeight, slotRowHeight);
}

PostDSPEQPanelLayout::Rows PostDSPEQPanelLayout::layoutCompactRows (juce::Rectangle<int> controls)
{
    return stackRows (controls, compactActionRowHeight, compactSlotRowHeight);
}
