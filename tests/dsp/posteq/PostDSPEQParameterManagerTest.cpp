// The settings manager's clamps and which settings mark a design change.

#include "EqStageFixture.h"

#include <cmath>

TEST (PostDSPEQParameterManager, StoresClampedValues)
{
    struct Case
    {
        const char* id;
        float value;
        float expected;
    };
    // The rows run in order on one manager, so a NaN row expects what the last row for its id
    // stored: 4 for the FIR size, 100 for the mix. Index settings drop the fraction (4.9 gives 4),
    // while switches turn on above 0.5, so 0.5 is still off and 0.51 is on.
    const Case cases[] = {
        { "postdsp_fir_size", 4.9f, 4 },
        { "postdsp_fir_size", 7.0f, 4 },
        { "postdsp_fir_size", -0.5f, 0 },
        { "postdsp_sos_oversample", 2.7f, 2 },
        { "postdsp_sos_oversample", -3.0f, 0 },
        { "postdsp_gain_db", 15.0f, 12 },
        { "postdsp_gain_db", -20.0f, -12 },
        { "postdsp_wet_dry", -5.0f, 0 },
        { "postdsp_wet_dry", 150.0f, 100 },
        { "postdsp_enabled", 0.5f, 0 },
        { "postdsp_use_sos_filters", 0.51f, 1 },
        { "postdsp_sos_freq_spacing", 1.0f, 1 },
        { "postdsp_fir_linear_phase", 0.2f, 0 },
        // Beyond the int range, infinite, and no number at all (which keeps the value before).
        { "postdsp_fir_size", 1e20f, 4 },
        { "postdsp_sos_oversample", -1e20f, 0 },
        { "postdsp_gain_db", INFINITY, 12 },
        { "postdsp_fir_size", NAN, 4 },
        { "postdsp_wet_dry", NAN, 100 },
    };
    PostDSPEQParameterManager m;
    // Reads the stored value back by id; an id matched by none of the tests falls through to the
    // linear-phase switch, so a row with a new id needs its own branch.
    const auto read = [&m] (const juce::String& id) -> float
    {
        if (id == "postdsp_fir_size")
            return (float) m.firSizeIndex.load();
        if (id == "postdsp_sos_oversample")
            return (float) m.sosOversampleIndex.load();
        if (id == "postdsp_gain_db")
            return m.gainDb.load();
        if (id == "postdsp_wet_dry")
            return m.wetDry.load();
        if (id == "postdsp_enabled")
            return (float) m.enabled.load();
        if (id == "postdsp_use_sos_filters")
            return (float) m.useSosFilters.load();
        if (id == "postdsp_sos_freq_spacing")
            return (float) m.sosFreqSpacing.load();
        return (float) m.firLinearPhase.load();
    };
    for (const auto& c : cases)
    {
        m.setParameterValue (c.id, c.value);
        EXPECT_EQ (read (c.id), c.expected) << c.id << " " << c.value;
    }
}

TEST (PostDSPEQParameterManager, OnlyDesignSettingsMarkADesignChange)
{
    PostDSPEQParameterManager m;
    for (const char* id : { "postdsp_gain_db", "postdsp_wet_dry", "postdsp_enabled", "not_an_eq_id" })
    {
        m.setParameterValue (id, 1.0f);
        EXPECT_FALSE (m.designChangePending.load()) << id;
    }
    // Leaving the design mark alone does not mean the value was ignored: the gain is stored.
    EXPECT_EQ (m.gainDb.load(), 1.0f);

    for (const char* id : { "postdsp_fir_size", "postdsp_use_sos_filters", "postdsp_fir_linear_phase", "postdsp_sos_oversample", "postdsp_sos_freq_spacing" })
    {
        // No thread runs yet to clear the mark, so it is cleared by hand; otherwise the first id
        // would make the later ones pass.
        m.designChangePending = false;
        m.setParameterValue (id, 1.0f);
        EXPECT_TRUE (m.designChangePending.load()) << id;
    }

    // The running thread clears the mark once woken.
    m.start();
    m.setParameterValue ("postdsp_fir_size", 3.0f);
    // Polls for up to 500 * 2 ms, one second, since the thread clears the mark at a time of its
    // own.
    for (int i = 0; i < 500 && m.designChangePending.load(); ++i)
        juce::Thread::sleep (2);
    EXPECT_FALSE (m.designChangePending.load());
    m.stop();
    EXPECT_FALSE (m.isThreadRunning());
}

TEST (PostDSPEQParameterManager, TheThreadSleepsUntilADesignSettingWakesIt)
{
    // Which changes ask the thread to wake, read off its event before it runs (a wait that
    // returns at once when it was signalled, and takes the signal).
    PostDSPEQParameterManager m;
    for (const char* id : { "postdsp_gain_db", "postdsp_wet_dry", "postdsp_enabled", "not_an_eq_id" })
    {
        m.setParameterValue (id, 1.0f);
        EXPECT_FALSE (m.wait (0)) << id << " is no design setting";
    }
    // The wait below also takes this signal, so it cannot add a wake to the count once the thread
    // runs.
    m.setParameterValue ("postdsp_fir_size", 1.0f);
    EXPECT_TRUE (m.wait (0)) << "a design setting wakes it";

    // Running, it wakes once for each design setting it is given time to see, and at most once
    // more for the stop.
    m.start();
    // Returns as soon as the count is reached, or after about 60 s with whatever it is then, so a
    // missing wake fails the comparison instead of hanging the test.
    const auto wakesUntil = [&m] (int count)
    {
        for (int i = 0; i < 30000 && m.getWakeCount() < count; ++i)
            juce::Thread::sleep (2);
        return m.getWakeCount();
    };
    // The gain change comes first and must add no wake; the size change after it accounts for the
    // single one expected.
    m.setParameterValue ("postdsp_gain_db", 3.0f);
    m.setParameterValue ("postdsp_fir_size", 2.0f);
    EXPECT_EQ (wakesUntil (1), 1);
    // Sent only after the first wake has been counted. Two signals given before the thread runs
    // could merge into one wake.
    m.setParameterValue ("postdsp_sos_oversample", 2.0f);
    EXPECT_EQ (wakesUntil (2), 2);
    m.stop();
    EXPECT_FALSE (m.isThreadRunning());
    // An upper bound, because stopping may or may not be counted as a wake.
    EXPECT_LE (m.getWakeCount(), 3) << "two design settings and the stop";
}

TEST (PostDSPEQParameterManager, ReloadFromDefaultsKeepsTheInitialValues)
{
    EqTreeHost host;
    PostDSPEQParameterManager m;
    // Loading from a tree left at its defaults must give the values below; the sizes and
    // oversampling are indices, not taps or factors.
    m.reloadFromParameterTree (host.tree);
    EXPECT_EQ (m.enabled.load(), 1);
    EXPECT_EQ (m.gainDb.load(), 0.0f);
    EXPECT_EQ (m.wetDry.load(), 100.0f);
    EXPECT_EQ (m.firSizeIndex.load(), 2);
    EXPECT_EQ (m.useSosFilters.load(), 0);
    EXPECT_EQ (m.firLinearPhase.load(), 0);
    EXPECT_EQ (m.sosOversampleIndex.load(), 1);
    EXPECT_EQ (m.sosFreqSpacing.load(), 0);

    PostDSPEQParameterManager neverStarted;
    // Stopping a manager whose thread was never started must return and leave it not running.
    neverStarted.stop();
    EXPECT_FALSE (neverStarted.isThreadRunning());
}
