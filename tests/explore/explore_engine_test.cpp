// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's engine: debouncing, abandoning older settings, failures and ending with a
// computation under way.
#include "demo/explore_engine.h"
#include "sim/explore.h"
#include "support/process_until.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tessary {
namespace {

using namespace std::chrono_literals;

using tessary::testing::processUntil;

// Everything the engine announced, in order.
struct Announcements {
    // Each lambda holds this, so the object must stay where it was built. The engine is the
    // context of the connections, which therefore end with it, while the lists stay readable after
    // the engine is gone.
    explicit Announcements(ExploreEngine& engine)
    {
        QObject::connect(
            &engine, &ExploreEngine::computed, &engine,
            [this](std::shared_ptr<const sim::ExploreResult> result, double) { results.push_back(result); });
        QObject::connect(&engine, &ExploreEngine::failed, &engine,
                         [this](const QString& message) { failures.push_back(message); });
        QObject::connect(&engine, &ExploreEngine::computing, &engine, [this] { ++computing; });
    }
    // Shared pointers, so a test can check that lastResult() is the very object announced and not
    // merely an equal one.
    std::vector<std::shared_ptr<const sim::ExploreResult>> results;
    QStringList failures;
    int computing = 0;
};

// Only the speed differs from demo 9, so a test can tell by settings.speed which change a result
// belongs to.
sim::ExploreSettings demo9At(double speed)
{
    sim::ExploreSettings settings = sim::demoSettings(9);
    settings.speed = speed;
    return settings;
}

// A debounce no test outlives: the tests end it by hand (submitPending), as the timer would.
constexpr ExploreEngine::Options kDebounceByHand{24h, 60000ms};

TEST(ExploreEngine, ABurstOfChangesWithinTheDebounceComputesOnlyTheLast)
{
    ExploreEngine engine(kDebounceByHand);
    Announcements heard(engine);
    // The last round has i = 99 and gives 2000 + 10 * 99 = 2990 rpm, the one speed that may be
    // computed.
    for (int i = 0; i < 100; ++i) {
        engine.change(demo9At(2000.0 + 10.0 * i));
        // Lets timers and queued calls run between the changes, so a computation started too early
        // would show in the count below.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(heard.computing, 0) << "nothing is computed while the settings keep changing";
    engine.submitPending();
    // No events are processed since submitPending, so the engine has to announce computing from
    // within that call.
    EXPECT_EQ(heard.computing, 1);
    // A failure ends the wait too, so its message is reported below instead of a bare timeout.
    ASSERT_TRUE(processUntil([&] { return !heard.results.empty() || !heard.failures.empty(); }));
    EXPECT_TRUE(heard.failures.isEmpty()) << heard.failures.join(", ").toStdString();
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results.front()->settings.speed, 2990.0);
    EXPECT_EQ(engine.lastResult(), heard.results.front());
    EXPECT_EQ(engine.computationsStarted(), 1);
}

TEST(ExploreEngine, TheDebounceTimerHandsTheSettingsOver)
{
    // Nothing here calls submitPending, so a result can come only through the 1 ms timer.
    ExploreEngine engine(ExploreEngine::Options{1ms, 60000ms});
    Announcements heard(engine);
    engine.change(demo9At(2500.0));
    ASSERT_TRUE(processUntil([&] { return !heard.results.empty(); }));
    EXPECT_EQ(heard.results.front()->settings.speed, 2500.0);
}

TEST(ExploreEngine, ANewerChangeAbandonsTheComputationUnderWay)
{
    ExploreEngine engine(ExploreEngine::Options{0ms, 60000ms});
    Announcements heard(engine);
    // 100 rpm takes some thirty times as long as 3000 rpm: still running when the change comes.
    engine.change(demo9At(3000.0));
    ASSERT_TRUE(processUntil([&] { return !heard.results.empty(); }));
    sim::ExploreSettings slow = sim::demoSettings(3);
    slow.speed = 100.0;
    engine.change(slow);
    // The slow computation must have started before the next change. Otherwise that change could
    // merely replace pending settings, and nothing would be abandoned.
    ASSERT_TRUE(processUntil([&] { return engine.computationsStarted() == 2; }));
    engine.change(demo9At(2500.0));
    // The two results are those for 3000 and 2500 rpm. Three computations start, but the one at
    // 100 rpm announces neither a result nor a failure.
    ASSERT_TRUE(processUntil([&] { return heard.results.size() == 2; }));
    EXPECT_EQ(heard.results.back()->settings.speed, 2500.0);
    EXPECT_EQ(engine.computationsStarted(), 3);
    EXPECT_TRUE(heard.failures.isEmpty());
}

TEST(ExploreEngine, FailuresLeaveTheLastResult)
{
    ExploreEngine engine(ExploreEngine::Options{0ms, 60000ms});
    Announcements heard(engine);
    engine.change(sim::demoSettings(9));
    ASSERT_TRUE(processUntil([&] { return !heard.results.empty(); }));
    // Kept to compare by pointer: after the failure the engine must still hold this same object.
    const auto good = engine.lastResult();

    engine.change(demo9At(500.0));  // single pulse at 500 rpm: the flux leaves the tables
    ASSERT_TRUE(processUntil([&] { return heard.failures.size() == 1; }));
    EXPECT_EQ(heard.failures.back(), "phase flux beyond the magnetisation tables");
    EXPECT_EQ(engine.lastResult(), good);
    EXPECT_EQ(heard.results.size(), 1u);
}

TEST(ExploreEngine, AComputationBeyondTheBudgetIsAbandonedWithAMessage)
{
    // The second option is the time budget, here 1 ms, which demo 4 is expected to exceed.
    ExploreEngine engine(ExploreEngine::Options{0ms, 1ms});
    Announcements heard(engine);
    engine.change(sim::demoSettings(4));
    ASSERT_TRUE(processUntil([&] { return !heard.failures.isEmpty(); }));
    EXPECT_TRUE(heard.failures.front().contains("longer than")) << heard.failures.front().toStdString();
    EXPECT_TRUE(heard.results.empty());
    // No computation succeeded before, so there is no earlier result to keep.
    EXPECT_EQ(engine.lastResult(), nullptr);
}

TEST(ExploreEngine, EndsWithAComputationUnderWay)
{
    // Held by pointer so that the test can destroy the engine midway while the recorder lives on.
    auto engine = std::make_unique<ExploreEngine>(ExploreEngine::Options{0ms, 60000ms});
    Announcements heard(*engine);
    sim::ExploreSettings slow = sim::demoSettings(3);
    slow.speed = 100.0;
    engine->change(slow);
    ASSERT_TRUE(processUntil([&] { return engine->computationsStarted() == 1; }));
    engine.reset();  // abandons and joins the worker
    // Gives anything still queued its chance to arrive, so the empty list below means that no
    // result came late.
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.results.empty());
}

TEST(ExploreEngine, CancelDropsPendingSettings)
{
    ExploreEngine engine(kDebounceByHand);
    Announcements heard(engine);
    engine.change(sim::demoSettings(1));
    // With the debounce at 24 hours the settings are still pending here, so it is cancel that
    // drops them.
    engine.cancel();
    // What the timer would do when it ran out: with nothing pending, nothing goes to the worker.
    engine.submitPending();
    EXPECT_EQ(heard.computing, 0);
    EXPECT_EQ(engine.computationsStarted(), 0);
}

}  // namespace
}  // namespace tessary
