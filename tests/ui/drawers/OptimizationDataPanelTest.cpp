// The optimisation data drawer: its title in every language, its layout, the close button and
// tour target before and after the editor sets onClose, the refresh at each showing (also when
// asked from another thread) and the diagnostics panel it frames.

#include "ui/drawers/OptimizationDataPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using DataDrawerRect = juce::Rectangle<int>;

// Indexed by the interface language index, so the order is part of the contract: 0 is English, 2
// Japanese, 6 French. The bytes are UTF-8 and must be wrapped in CharPointer_UTF8 when a
// juce::String is built from them, as a plain char pointer is not read as UTF-8.
const char* const dataDrawerTitles[] = {
    "OPTIMIZATION DATA",
    "ДАННЫЕ ОПТИМИЗАЦИИ",
    "最適化データ",
    "DADOS DE OTIMIZAÇÃO",
    "OPTIMIERUNGSDATEN",
    "DATOS DE OPTIMIZACIÓN",
    "DONNÉES D'OPTIMISATION",
};

} // namespace

// Gives each test its own data root, processor and drawer. The size of 420 by 760 is the one in
// the first row of the layout table, so the same rectangles are expected from the real component.
class OptimizationDataPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { drawer->setSize (420, 760); }
    // Touches only the processor, so it also works after tests that have already destroyed their
    // drawer.
    void TearDown() override { setCurrentLanguageIndex (processor->apvts, 0); }

    // Reads the text on screen, not the counter, so a test sees whether the panel has really
    // refreshed. It needs a living drawer.
    juce::String dropouts() { return drawer->getOptimizationPanel()->getDropoutsValue().getText(); }

    // The order of these three members matters. The data root has to stand before the processor is
    // built and has to go last, and the drawer refers to the processor and its parameters, so it
    // is destroyed first.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    std::unique_ptr<OptimizationDataPanel> drawer = std::make_unique<OptimizationDataPanel> (processor->apvts, *processor);
};

TEST (OptimizationDataPanelTexts, TitleOfEveryLanguageAndEnglishOutsideThem)
{
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ (OptimizationDataPanel::titleFor (index), juce::String (juce::CharPointer_UTF8 (dataDrawerTitles[index]))) << index;
    // 7 is the first index past the table and -1 lies just below it; both must give English and
    // not read outside the seven entries.
    for (const auto index : { 7, -1 })
        EXPECT_EQ (OptimizationDataPanel::titleFor (index), "OPTIMIZATION DATA") << index;

    const char* const onlyEnglish[7] = { "ONLY", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
    // Empty braces make all seven entries null, so both the requested entry and the English one at
    // index 0 are missing.
    const char* const none[7] = {};
    EXPECT_EQ (pickLocalisedText (onlyEnglish, 3), "ONLY") << "a missing entry reads English";
    EXPECT_EQ (pickLocalisedText (none, 3), "FALLBACK") << "only without an English entry";
}

TEST (OptimizationDataPanelTexts, LayoutKeepsTheCloseButtonWhole)
{
    // The rectangles are x, y, width and height in the drawer's own coordinates.
    struct Case
    {
        const char* what;
        int width, height;
        DataDrawerRect title, close, panel;
    };
    // The first row, traced: margins of 12 leave 420 - 24 = 396 inside. The button of 30 sits
    // flush right at 12 + 396 - 30 = 378, and a gap of 8 leaves the title 358. In the header of 34
    // the button is centred at 12 + 2 = 14. The panel starts at 12 + 34 + 12 = 58 and gets 760 -
    // 58 - 12 = 690.
    const Case cases[] = {
        { "the editor's drawer", 420, 760, { 12, 12, 358, 34 }, { 378, 14, 30, 30 }, { 12, 58, 396, 690 } },
        { "inner width 38: no title", 62, 200, { 12, 12, 0, 34 }, { 20, 14, 30, 30 }, { 12, 58, 38, 130 } },
        { "inner width 30: button flush right", 54, 200, { 12, 12, 0, 34 }, { 12, 14, 30, 30 }, { 12, 58, 30, 130 } },
        { "inner width 10: button centred", 34, 200, { 12, 12, 0, 34 }, { 2, 14, 30, 30 }, { 12, 58, 10, 130 } },
        { "no inner width", 10, 200, { 12, 12, 0, 34 }, { -3, 14, 30, 30 }, { 12, 58, 0, 130 } },
        { "short: header and gap shrink", 420, 50, { 12, 12, 358, 26 }, { 378, 10, 30, 30 }, { 12, 38, 396, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The button keeps its 30 by 30 in each case and gives up its position instead. With 10
        // inside it is centred at 12 + (10 - 30) / 2 = 2, and with nothing inside at 12 - 15 = -3.
        // At height 50 the header shrinks to 26, the button moves up to 12 - 2 = 10, and the panel
        // starts at 38 with no height.
        const auto layout = OptimizationDataPanel::computeLayout (c.width, c.height);
        EXPECT_EQ (layout.title, c.title);
        EXPECT_EQ (layout.closeButton, c.close);
        EXPECT_EQ (layout.panel, c.panel);
    }
}

TEST_F (OptimizationDataPanelTest, FramesTheDiagnosticsPanelBelowItsHeader)
{
    auto* figures = drawer->getOptimizationPanel();
    ASSERT_NE (figures, nullptr);
    EXPECT_EQ (figures->getParentComponent(), drawer.get());
    EXPECT_EQ (figures->getBounds(), DataDrawerRect (12, 58, 396, 690));
    EXPECT_EQ (drawer->getTitleLabel().getBounds(), DataDrawerRect (12, 12, 358, 34));
    EXPECT_EQ (drawer->getTitleLabel().getText(), "OPTIMIZATION DATA");
    EXPECT_EQ (drawer->getTitleLabel().getFont().getHeight(), 15.0f);
    EXPECT_FALSE (drawer->isOpaque());

    auto& close = drawer->getCloseButton();
    EXPECT_EQ (close.getBounds(), DataDrawerRect (378, 14, 30, 30));
    // A click must not latch the button, since it only asks for closing; the close test checks
    // that its toggle state stays off.
    EXPECT_FALSE (close.isToggleable());
    EXPECT_EQ (close.getDisplayStyle(), ToggleIconButtonComponent::outlineCircle);
    EXPECT_EQ (close.getTooltip(), "X");
    EXPECT_TRUE (close.hasIcon());
}

TEST_F (OptimizationDataPanelTest, CloseDoesNothingUntilTheEditorSetsOnClose)
{
    TargetRegistry registry;
    drawer->registerDemoTargets (registry);
    ASSERT_EQ (registry.size(), 5u) << "the drawer's two targets, then the panel's three";
    const auto* panelTarget = registry.findTarget ("panel.optimizationData");
    ASSERT_NE (panelTarget, nullptr);
    EXPECT_EQ (panelTarget->kind, "panel");
    EXPECT_EQ (panelTarget->component.get(), drawer.get());
    EXPECT_EQ (panelTarget->description, "Optimization data drawer opened from the bottom menu.");
    const auto* closeTarget = registry.findTarget ("button.optimizationData.close");
    ASSERT_NE (closeTarget, nullptr);
    EXPECT_EQ (closeTarget->kind, "button");
    EXPECT_EQ (closeTarget->component.get(), &drawer->getCloseButton());
    EXPECT_TRUE (closeTarget->description.isEmpty());
    EXPECT_NE (registry.findTarget ("panel.optimization"), nullptr);

    // triggerClick only posts the click, so the loop has to run before the handler is reached. The
    // target's activate below calls through directly and needs no pumping.
    drawer->getCloseButton().triggerClick();
    pumpMessagesFor (30);
    // With onClose still empty, an unguarded call would throw std::bad_function_call.
    closeTarget->activate(); // neither does anything yet

    int closes = 0;
    drawer->onClose = [&closes]
    { ++closes; };
    drawer->getCloseButton().triggerClick();
    pumpMessagesFor (30);
    EXPECT_EQ (closes, 1);
    closeTarget->activate();
    EXPECT_EQ (closes, 2);
    EXPECT_FALSE (drawer->getCloseButton().getToggleState());

    // A copy of the callable, kept so that it can be called after the drawer is destroyed. It must
    // therefore notice that its drawer is gone instead of using a stale pointer.
    const auto activate = closeTarget->activate;
    drawer.reset();
    activate();
    EXPECT_EQ (closes, 2) << "the drawer is gone";
}

TEST_F (OptimizationDataPanelTest, EveryShowingReadsTheFiguresAgain)
{
    // Sets the detector's counter directly, so the expected figure does not depend on real audio
    // timing.
    processor->dropoutDetector.dropoutCount = 1;
    drawer->prepareToShow();
    EXPECT_EQ (dropouts(), "1");
    processor->dropoutDetector.dropoutCount = 2;
    drawer->prepareToShow();
    EXPECT_EQ (dropouts(), "2") << "a second showing right after the first reads them again";

    processor->dropoutDetector.dropoutCount = 3;
    // join() returns only after prepareToShow has finished on the worker, and no messages have
    // been pumped since. The text still reading 2 therefore shows that the refresh was posted and
    // not run on the wrong thread.
    std::thread ([this]
                 { drawer->prepareToShow(); })
        .join();
    EXPECT_EQ (dropouts(), "2") << "nothing happens on the worker";
    EXPECT_TRUE (pumpMessagesUntil ([this]
                                    { return dropouts() == "3"; }));

    std::thread ([this]
                 { drawer->prepareToShow(); drawer->localeChanged(); })
        .join();
    // Destroyed after the worker has posted both calls but before the loop runs them, so they are
    // certain to meet a missing drawer.
    drawer.reset();
    pumpMessagesFor (30); // the posted calls find the drawer gone
}

TEST_F (OptimizationDataPanelTest, TitleFollowsTheLanguageAndFitsInEveryOne)
{
    for (int index = 0; index < 7; ++index)
    {
        SCOPED_TRACE (index);
        setCurrentLanguageIndex (processor->apvts, index);
        // Called on the message thread, it takes effect before it returns, so the title can be
        // checked without pumping.
        drawer->localeChanged();
        auto& title = drawer->getTitleLabel();
        EXPECT_EQ (title.getText(), OptimizationDataPanel::titleFor (index));
        // Only the width inside the label's borders is available to the text.
        const auto room = (float) title.getBorderSize().subtractedFrom (title.getLocalBounds()).getWidth();
        const auto line = fitOneLine (title.getFont(), title.getText(), room);
        EXPECT_FALSE (line.truncated);
        // A scale of 1 is stricter than not being cut off: the title has to fit without being
        // squeezed either.
        EXPECT_EQ (line.horizontalScale, 1.0f);
    }
    // The loop ends on index 6, so the panel's caption is expected in French.
    EXPECT_EQ (drawer->getOptimizationPanel()->getCpuLoadCaption().getText(), "Charge CPU") << "the panel follows too";
}
