// What the running interface costs the machine. Opens the real editor (the one the processor
// creates, in a 960 x 780 window on the X display), drives the processor from a fake audio feed and
// puts the interface through a fixed list of situations in turn; for each it reports the share of
// one core the whole process and its message thread used, read from /proc (median of a few
// samples), with the busiest threads and the goal of the situation. The message thread runs the
// ordinary dispatch loop; a driver thread sets up each situation on it and takes the readings.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/trueform_ui_load [options]
//     --seconds=N    length of one sample (default 20)
//     --samples=N    samples per situation, of which the median is reported (default 3)
//     --settle=N     seconds a situation runs before its first sample (default 3)
//     --only=a,b     run only these situations (by name; see --list)
//     --list         print the situations and exit
//     --shots=DIR    save a picture of the screen per situation (DIR/<situation>.png) once it settled
//     --light        run in a light theme (applied as the colour panel applies one)
//     --floor        first measure the framework's own floor: an empty window of the editor's size
//                    in a process with no editor and no processor yet (the window system's
//                    per-window timers and the message loop, which every situation pays too)
//
// The situations run in their listed order: the two "no device" ones first, before the feed
// prepares the processor, as in a standalone application that never opened an audio device.

#include "FakeAudioFeed.h"
#include "ProcessCpuSampler.h"
#include "ScreenGrab.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/graphs/GraphLayout.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/theme/ThemeChange.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int editorWidth = 960;
constexpr int editorHeight = 780;

enum class Feed
{
    noDevice,
    silence,
    pinkNoise
};

enum class Route
{
    eq,
    graphs
};

struct Situation
{
    const char* name;
    const char* description;
    Route route;
    Feed feed;
    std::vector<GraphKind> tiles;   // in the order they are added
    std::vector<GraphKind> windows; // analyser windows opened beside the editor
    double goalPercent;             // of one core, for the whole process
};

const std::vector<GraphKind> fiveTiles{ GraphKind::spectrogram, GraphKind::spectrum, GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel };

const std::vector<Situation>& situations()
{
    static const std::vector<Situation> list{
        { "eq-idle-nodevice", "EQ route, nothing moving, no audio device", Route::eq, Feed::noDevice, {}, {}, 2.0 },
        { "graphs-idle-nodevice", "graphs route, five tiles, nothing moving, no audio device", Route::graphs, Feed::noDevice, fiveTiles, {}, 3.0 },
        { "eq-idle-silence", "EQ route, nothing moving, audio running in silence", Route::eq, Feed::silence, {}, {}, 2.0 },
        { "graphs-idle-silence", "graphs route, five tiles, nothing moving, audio running in silence", Route::graphs, Feed::silence, fiveTiles, {}, 3.0 },
        { "eq-signal", "EQ route with signal", Route::eq, Feed::pinkNoise, {}, {}, 10.0 },
        { "tile-fft-signal", "one graphs tile (FFT) with signal", Route::graphs, Feed::pinkNoise, { GraphKind::spectrum }, {}, 30.0 },
        { "tile-spectrogram-signal", "one graphs tile (spectrogram) with signal", Route::graphs, Feed::pinkNoise, { GraphKind::spectrogram }, {}, 30.0 },
        { "tiles-windows-signal", "five tiles + waveform, metering and loudness windows with signal", Route::graphs, Feed::pinkNoise, fiveTiles, { GraphKind::waveform, GraphKind::metering, GraphKind::loudness }, 50.0 },
    };
    return list;
}

struct Options
{
    int sampleSeconds = 20;
    int samples = 3;
    int settleSeconds = 3;
    std::vector<juce::String> only;
    bool list = false;
    juce::File shots;
    bool light = false;
    bool floor = false;
};

Options parseOptions (int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg.startsWith ("--seconds="))
            options.sampleSeconds = juce::jmax (1, arg.fromFirstOccurrenceOf ("=", false, false).getIntValue());
        else if (arg.startsWith ("--samples="))
            options.samples = juce::jmax (1, arg.fromFirstOccurrenceOf ("=", false, false).getIntValue());
        else if (arg.startsWith ("--settle="))
            options.settleSeconds = juce::jmax (0, arg.fromFirstOccurrenceOf ("=", false, false).getIntValue());
        else if (arg.startsWith ("--only="))
        {
            juce::StringArray names;
            names.addTokens (arg.fromFirstOccurrenceOf ("=", false, false), ",", {});
            for (const auto& name : names)
                options.only.push_back (name.trim());
        }
        else if (arg == "--list")
            options.list = true;
        else if (arg.startsWith ("--shots="))
            options.shots = juce::File::getCurrentWorkingDirectory().getChildFile (arg.fromFirstOccurrenceOf ("=", false, false));
        else if (arg == "--light")
            options.light = true;
        else if (arg == "--floor")
            options.floor = true;
        else
            std::cerr << "ignored option: " << arg << "\n";
    }
    return options;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

/** Runs a function on the message thread and waits until it has run. */
void onMessageThread (std::function<void()> work)
{
    juce::WaitableEvent done;
    juce::MessageManager::callAsync ([&work, &done]
                                     {
        work();
        done.signal(); });
    done.wait();
}

/** The editor in a window of its own, the processor and the feed. Message thread. */
class Bench
{
public:
    explicit Bench (bool light)
    {
        processor = std::make_unique<OVELLimiterAudioProcessor>();
        feed = std::make_unique<FakeAudioFeed> (*processor);
        editor.reset (processor->createEditorIfNeeded());
        editor->addToDesktop (0);
        editor->setTopLeftPosition (0, 0);
        editor->setSize (editorWidth, editorHeight);
        editor->setVisible (true);

        if (light)
        {
            ThemeSeeds seeds;
            seeds.backgroundBase = juce::Colour (0xFFF2F0F5);
            seeds.sunlightPanelBacking = true;
            applyThemeChange (processor->apvts.state, seeds, editor.get());
        }
    }

    ~Bench()
    {
        feed->stop();
        closeWindows();
        editor.reset();
        processor.reset();
    }

    /** First step of a situation: closes the windows, sets the feed and clicks the route's card. */
    juce::String applyRoute (const Situation& situation)
    {
        auto* main = dynamic_cast<MasterEditor&> (*editor).getMainEditor();
        if (main == nullptr)
            return "no main view";

        closeWindows();
        if (situation.feed == Feed::noDevice)
            feed->stop();
        else
            feed->start (situation.feed == Feed::pinkNoise ? FakeAudioFeed::Signal::pinkNoise : FakeAudioFeed::Signal::silence);

        auto* rail = main->getNavigation();
        auto& card = situation.route == Route::eq ? *rail->trueformEqCard : *rail->graphsCard;
        if (!card.getToggleState())
            card.triggerClick();
        return {};
    }

    /** Second step, once the route's layout has settled: the tiles, then the windows. */
    void applyGraphs (const Situation& situation)
    {
        if (situation.route == Route::graphs)
        {
            auto& graphs = panel();
            for (int kind = 0; kind < numStoredGraphKinds; ++kind)
                if (graphs.findTile (kind) != nullptr)
                    graphs.removeGraph (kind);
            for (const auto kind : situation.tiles)
                graphs.addGraph ((int) kind);
        }
        for (const auto kind : situation.windows)
            panel().openGraphWindow ((int) kind);
    }

    /** Checks, once the clicks have been handled, that the editor shows what the situation asks. */
    juce::String check (const Situation& situation) const
    {
        auto* main = dynamic_cast<MasterEditor&> (*editor).getMainEditor();
        const auto wantedRoute = situation.route == Route::eq ? MainRoute::trueformEq : MainRoute::graphs;
        if (main->getActiveRoute() != wantedRoute)
            return "the editor is on route " + routeToName (main->getActiveRoute());
        if (situation.route == Route::graphs)
        {
            if (!main->getGraphPanel()->isShowing())
                return "the graph panel is not showing";
            for (const auto kind : situation.tiles)
            {
                auto* tile = main->getGraphPanel()->findTile ((int) kind);
                if (tile == nullptr || !tile->isShowing())
                    return "tile " + juce::String ((int) kind) + " is not showing (panel " + main->getGraphPanel()->getBounds().toString()
                           + ", tile " + (tile != nullptr ? tile->getBounds().toString() : juce::String ("none")) + ")";
            }
        }
        return {};
    }

private:
    GraphPanel& panel() const
    {
        return *dynamic_cast<MasterEditor&> (*editor).getMainEditor()->getGraphPanel();
    }

    void closeWindows()
    {
        processor->closeVectorscopeWindow();
        processor->closePolarSampleWindow();
        processor->closePolarLevelWindow();
        processor->closeFFTWindow();
        processor->closeSpectrogramWindow();
        processor->closeWaveformWindow();
        processor->closeMeteringWindow();
        processor->closeLoudnessMeterWindow();
    }

    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    std::unique_ptr<FakeAudioFeed> feed;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** The floor: a plain opaque window of the editor's size with nothing in it. Message thread. */
class EmptyWindow : public juce::Component
{
public:
    EmptyWindow()
    {
        setOpaque (true);
        addToDesktop (0);
        setTopLeftPosition (0, 0);
        setSize (editorWidth, editorHeight);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

const Situation floorSituation{ "floor-empty-window", "an empty window of the editor's size, no editor, no processor", Route::eq, Feed::noDevice, {}, {}, 0.0 };

struct Result
{
    const Situation* situation = nullptr;
    std::vector<double> process, message;
    std::vector<ProcessCpuSampler::ThreadShare> busiest; // of the median sample
    double loadBefore = 0.0, loadAfter = 0.0;
    juce::String error;
};

juce::String formatPercent (double value)
{
    return juce::String (value, 1);
}

/** The driver: sets up each situation on the message thread, lets it settle and samples it. */
class Driver : public juce::Thread
{
public:
    explicit Driver (Options o)
        : juce::Thread ("BenchDriver")
        , options (std::move (o))
    {
    }

    void run() override
    {
        onMessageThread ([this]
                         {
            // The pointer rests in the screen's far corner, away from every window: nothing
            // hovers, so no tooltip or hover state moves.
            juce::Desktop::setMousePosition ({ 4000, 4000 }); });

        if (options.floor)
            results.push_back (measureFloor());

        onMessageThread ([this]
                         { bench = std::make_unique<Bench> (options.light); });

        for (const auto& situation : situations())
        {
            if (!options.only.empty() && std::find (options.only.begin(), options.only.end(), juce::String (situation.name)) == options.only.end())
                continue;
            if (threadShouldExit())
                break;
            results.push_back (measure (situation));
        }

        onMessageThread ([this]
                         { bench.reset(); });
        printSummary();
        juce::MessageManager::callAsync ([]
                                         { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    }

private:
    Result measure (const Situation& situation)
    {
        Result result;
        result.situation = &situation;
        std::printf ("\n== %s: %s\n", situation.name, situation.description);
        std::fflush (stdout);

        // Each step gets a moment for what it posts (clicks, layouts, first frames).
        juce::String error;
        onMessageThread ([&]
                         { error = bench->applyRoute (situation); });
        wait (500);
        if (error.isEmpty())
            onMessageThread ([&]
                             { bench->applyGraphs (situation); });
        wait (500);
        if (error.isEmpty())
            onMessageThread ([&]
                             { error = bench->check (situation); });
        if (error.isNotEmpty())
        {
            std::printf ("   set-up failed: %s\n", error.toRawUTF8());
            result.error = error;
            return result;
        }

        sample (result);
        return result;
    }

    Result measureFloor()
    {
        Result result;
        result.situation = &floorSituation;
        std::printf ("\n== %s: %s\n", floorSituation.name, floorSituation.description);
        std::fflush (stdout);
        std::unique_ptr<EmptyWindow> window;
        onMessageThread ([&]
                         { window = std::make_unique<EmptyWindow>(); });
        wait (1000);
        sample (result);
        onMessageThread ([&]
                         { window.reset(); });
        return result;
    }

    /** Lets the situation settle, then takes the samples and the busiest threads. */
    void sample (Result& result)
    {
        const auto& situation = *result.situation;
        wait (options.settleSeconds * 1000);
        if (options.shots != juce::File())
        {
            options.shots.createDirectory();
            const auto file = options.shots.getChildFile (juce::String (situation.name) + ".png");
            std::printf ("   %s %s\n", ScreenGrab::saveScreen (file) ? "saved" : "could not save", file.getFullPathName().toRawUTF8());
        }
        result.loadBefore = ProcessCpuSampler::machineLoad();

        std::vector<ProcessCpuSampler::Usage> usages;
        for (int i = 0; i < options.samples && !threadShouldExit(); ++i)
        {
            const auto first = ProcessCpuSampler::read();
            wait (options.sampleSeconds * 1000);
            const auto second = ProcessCpuSampler::read();
            const auto usage = ProcessCpuSampler::between (first, second);
            usages.push_back (usage);
            result.process.push_back (usage.processPercent);
            result.message.push_back (usage.messageThreadPercent);
            std::printf ("   sample %d: process %5.1f %%, message thread %5.1f %% (%.1f s)\n", i + 1, usage.processPercent, usage.messageThreadPercent, usage.seconds);
            std::fflush (stdout);
        }
        result.loadAfter = ProcessCpuSampler::machineLoad();

        if (!usages.empty())
        {
            const auto middle = median (result.process);
            const auto nearest = std::min_element (usages.begin(), usages.end(), [middle] (const auto& a, const auto& b)
                                                   { return std::abs (a.processPercent - middle) < std::abs (b.processPercent - middle); });
            for (auto thread : nearest->threads)
            {
                if (thread.percent < 0.1 || result.busiest.size() >= 8)
                    break;
                if (thread.tid == (int) getpid())
                    thread.name = "message";
                else if (thread.name == juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName().substring (0, 15).toStdString())
                    thread.name = "unnamed-" + std::to_string (thread.tid);
                result.busiest.push_back (thread);
            }
        }

        std::printf ("   busiest threads:");
        for (const auto& thread : result.busiest)
            std::printf (" %s %.2f %% (%.0f wake-ups/s);", thread.name.c_str(), thread.percent, thread.wakesPerSecond);
        std::printf ("\n   machine load %.1f -> %.1f\n", result.loadBefore, result.loadAfter);
        std::fflush (stdout);
    }

    void printSummary() const
    {
        std::printf ("\nPercent of one core, median of %d samples of %d s (all samples in brackets).\n\n", options.samples, options.sampleSeconds);
        std::printf ("| situation | process | message thread | goal | met | machine load |\n");
        std::printf ("|---|---|---|---|---|---|\n");
        for (const auto& result : results)
        {
            if (result.error.isNotEmpty())
            {
                std::printf ("| %s | set-up failed: %s | | | | |\n", result.situation->name, result.error.toRawUTF8());
                continue;
            }
            juce::StringArray all;
            for (const auto value : result.process)
                all.add (formatPercent (value));
            const auto processMedian = median (result.process);
            const auto goal = result.situation->goalPercent;
            std::printf ("| %s | %s (%s) | %s | %s | %s | %.1f-%.1f |\n",
                         result.situation->name,
                         formatPercent (processMedian).toRawUTF8(),
                         all.joinIntoString (", ").toRawUTF8(),
                         formatPercent (median (result.message)).toRawUTF8(),
                         goal > 0.0 ? ("<= " + formatPercent (goal)).toRawUTF8() : "-",
                         goal > 0.0 ? (processMedian <= goal ? "yes" : "no") : "-",
                         result.loadBefore,
                         result.loadAfter);
        }
        std::fflush (stdout);
    }

    const Options options;
    std::unique_ptr<Bench> bench;
    std::vector<Result> results;
};
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);
    if (options.list)
    {
        for (const auto& situation : situations())
            std::printf ("%-26s %s (goal <= %.0f %%)\n", situation.name, situation.description, situation.goalPercent);
        return 0;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const ScopedDataRoot dataRoot; // a machine with no stored state, and nothing left behind

    Driver driver (options);
    driver.startThread();
    juce::MessageManager::getInstance()->runDispatchLoop();
    driver.stopThread (10000);
    return 0;
}
