// Sessions: steps, the wait on the clock, abort polling, the end of a script,
// calling a function from outside a script, and sessions on several threads.

#include "script/testing/MJScriptTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using MJScriptTesting::Host;
using Lines = std::vector<std::string>;

// RunNextStatement answers false while the script has more to do and true once it has ended. A
// wait always ends the step, so the three traces fall into three steps, cut at the two waits.
TEST(MJScriptSessionTest, WaitHoldsTheScriptUntilTheClockHasMovedOn)
{
    Host host;
    ASSERT_EQ(host.Load("trace(\"a\"); wait(0.5); trace(\"b\"); wait(); trace(\"c\");"), "");
    MJScriptTesting::Session& session = host.GetSession();
    EXPECT_FALSE(session.RunNextStatement());
    EXPECT_EQ(host.Lines(), Lines{"a"});
    // The script gives seconds and the session keeps milliseconds: 0.5 becomes 500. At 499 ms a
    // step runs nothing, and the one further millisecond makes the wait exactly due.
    EXPECT_EQ(session.GetWaitDelay(), 500);
    MJOSClock::AdvanceTestTime(499);
    EXPECT_FALSE(session.RunNextStatement());
    EXPECT_EQ(host.Lines(), Lines{"a"});
    MJOSClock::AdvanceTestTime(1);
    // wait() with no argument waits 0 ms: the next step goes on at once.
    EXPECT_FALSE(session.RunNextStatement());
    EXPECT_EQ(host.Lines(), (Lines{"a", "b"}));
    EXPECT_TRUE(session.RunNextStatement());
    EXPECT_EQ(host.Lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(session.GetRunningState(), MJScriptSession::Finished);
}

// The clock is a 32-bit millisecond count that starts here 256 ms before it returns to 0. After
// 1000 ms it reads 744, and only the unsigned difference 744 - 0xFFFFFF00 still gives 1000. A
// comparison with an end time, itself wrapped to 744, would let the script go on at once.
TEST(MJScriptSessionTest, WaitMeasuresAcrossTheClocksWrap)
{
    Host host;
    // The time is set before the first step because the wait counts from the clock reading at
    // which it begins.
    MJOSClock::SetTestTime(0xFFFFFF00u);
    ASSERT_EQ(host.Load("wait(1); trace(\"after\");"), "");
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    MJOSClock::AdvanceTestTime(999);
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    MJOSClock::AdvanceTestTime(1);
    EXPECT_TRUE(host.GetSession().RunNextStatement());
    EXPECT_EQ(host.Lines(), Lines{"after"});
}

// A start time of 0 is a real reading and must not be taken for "no wait begun". The clock stands
// still between the two steps, so the second one must hold the script just as the first did.
TEST(MJScriptSessionTest, WaitStartedAtClockZeroStillWaits)
{
    Host host;
    MJOSClock::SetTestTime(0);
    ASSERT_EQ(host.Load("wait(1); trace(\"after\");"), "");
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    EXPECT_TRUE(host.Lines().empty());
}

// A negative number, NaN and text that is no number all count as a delay of 0. Such a wait still
// ends its step, as wait() does, so the script needs two steps without the clock moving.
TEST(MJScriptSessionTest, NegativeOrUnreadableWaitsDoNotHoldTheScript)
{
    for (const char* script :
         {"wait(-1); trace(1);", "wait(0/0); trace(1);", "wait(\"soon\"); trace(1);"})
    {
        SCOPED_TRACE(script);
        Host host;
        ASSERT_EQ(host.Load(script), "");
        EXPECT_FALSE(host.GetSession().RunNextStatement());
        EXPECT_EQ(host.GetSession().GetWaitDelay(), 0);
        EXPECT_TRUE(host.GetSession().RunNextStatement());
        EXPECT_EQ(host.Lines(), Lines{"1"});
    }
}

TEST(MJScriptSessionTest, ScriptFinishedIsCalledOnce)
{
    {
        Host host;
        // With no script to run, the very first step ends the session. The second step answers
        // true again but must not raise m_finished to 2.
        MJScriptTesting::Session session(nullptr, host.GetGlobal(), nullptr, nullptr);
        EXPECT_TRUE(session.RunNextStatement());
        EXPECT_TRUE(session.RunNextStatement());
        EXPECT_EQ(session.m_finished, 1);
    }
    {
        // A runtime error ends the script: the step answers true.
        Host host;
        // The undeclared name stops the script in its second step, before trace(1). Stepping once
        // more adds neither a second error nor a second finish.
        ASSERT_EQ(host.Load("wait(1); nope(); trace(1);"), "");
        EXPECT_FALSE(host.GetSession().RunNextStatement());
        MJOSClock::AdvanceTestTime(1000);
        EXPECT_TRUE(host.GetSession().RunNextStatement());
        EXPECT_TRUE(host.GetSession().RunNextStatement());
        EXPECT_EQ(host.GetSession().m_finished, 1);
        ASSERT_EQ(host.GetSession().m_errors.size(), 1u);
        EXPECT_EQ(host.GetSession().m_errors[0].m_code, 23);
    }
}

TEST(MJScriptSessionTest, AbortStatusStopsOrYieldsALoop)
{
    {
        Host host;
        ASSERT_EQ(host.Load("var i = 0;\nwhile (true) i++;\ntrace(\"not reached\");"), "");
        // The answer depends on the number of the poll, so the loop makes a few passes before it
        // is stopped. The abort is reported as error 1 at the line of the while, and the whole run
        // takes a single step.
        host.GetSession().m_abortAnswer = [](int poll)
        { return poll == 5 ? MJScriptSession::Abort : MJScriptSession::GoOn; };
        EXPECT_EQ(host.RunToEnd(), 1);
        ASSERT_EQ(host.GetSession().m_errors.size(), 1u);
        EXPECT_EQ(host.GetSession().m_errors[0].m_code, 1);
        EXPECT_EQ(host.GetSession().m_errors[0].m_line, 2);
        EXPECT_TRUE(host.Lines().empty());
    }
    // A yield gives Waiting without a delay; the next step goes on with the
    // loop's test (or, in a for without a test, with its statement).
    const char* loops[] = {
        "var i = 0; while (i < 4) { trace(i); i++; }",
        "for (var i = 0; i < 4; i++) trace(i);",
        "for (var i = 0; ; i++) { if (i == 4) break; trace(i); }",
        "function O() { this.a = 0; this.b = 1; this.c = 2; this.d = 3; }\n"
        "var o = new O(); for (var k in o) trace(o[k]);",
    };
    for (const char* script : loops)
    {
        SCOPED_TRACE(script);
        Host host;
        ASSERT_EQ(host.Load(script), "");
        // Every second poll yields, so a loop of four passes is cut at least twice, which makes
        // three steps or more. Values that come out once each and in order show that no pass is
        // lost or repeated at a cut.
        host.GetSession().m_abortAnswer = [](int poll)
        { return poll % 2 == 0 ? MJScriptSession::Yield : MJScriptSession::GoOn; };
        int steps = host.RunToEnd();
        EXPECT_GT(steps, 2);
        Lines expected{"0", "1", "2", "3"};
        // Only the for-in script lists by bucket rather than by count: the names come as c, d, a,
        // b, whose values are 2, 3, 0, 1.
        if (std::string(script).find("for (var k") != std::string::npos)
            expected = {"2", "3", "0", "1"}; // buckets: "c" 0, "d" 1, "a" 9, "b" 10
        EXPECT_EQ(host.Lines(), expected);
        EXPECT_TRUE(host.GetSession().m_errors.empty());
    }
}

namespace
{
// The key test is a plain function without a context argument, so the test steers it through this
// variable.
bool g_escapeHeld = false;
bool EscapeHeld()
{
    return g_escapeHeld;
}
} // namespace

TEST(MJScriptSessionTest, HoldingEscapeYieldsAtEveryHundredAndFirstPoll)
{
    Host host;
    MJScriptSession::SetEscapeKeyTest(&EscapeHeld);
    g_escapeHeld = true;
    ASSERT_EQ(host.Load("var n = 0; for (var i = 0; i < 1000; i++) n++; trace(n);"), "");
    int steps = host.RunToEnd();
    // 1001 polls: ten or eleven of them test the key.
    EXPECT_GE(steps, 10);
    // Each yield adds one step to the last one: ten yields give eleven steps and eleven give
    // twelve.
    EXPECT_LE(steps, 12);
    EXPECT_EQ(host.Lines(), Lines{"1000"});

    // With the key up, the same thousand passes end in one step.
    g_escapeHeld = false;
    Host quiet;
    ASSERT_EQ(quiet.Load("for (var i = 0; i < 1000; i++) {}"), "");
    EXPECT_EQ(quiet.RunToEnd(), 1);
}

namespace
{
// Reaches the session through the context and leaves a request there. It returns Normal, so the
// call itself succeeds and it is the session that ends the script.
MJScriptStatus StopScript(MJScriptExecutionContext* context, MJScriptValue*, int,
                          const MJScriptValue&)
{
    context->GetSession()->RequestAbort();
    return MJScriptStatus::Normal;
}
} // namespace

TEST(MJScriptSessionTest, AnEmbedderCanAbortARunningOrWaitingScript)
{
    {
        // Asked from inside the step (as another thread or a callback would).
        Host host;
        host.AddFunction("stop", &StopScript);
        ASSERT_EQ(host.Load("var i = 0;\nwhile (true) { i++; if (i == 3) stop(); }\n"), "");
        EXPECT_EQ(host.RunToEnd(), 1);
        ASSERT_EQ(host.GetSession().m_errors.size(), 1u);
        EXPECT_EQ(host.GetSession().m_errors[0].m_code, 1);
        EXPECT_EQ(host.GetSession().m_finished, 1);
    }
    {
        Host host;
        ASSERT_EQ(host.Load("wait(60); trace(\"after\");"), "");
        EXPECT_FALSE(host.GetSession().RunNextStatement());
        // The clock has not moved, so the 60 seconds are still running. The request must be looked
        // at before the wait, or this step would answer false.
        host.GetSession().RequestAbort();
        EXPECT_TRUE(host.GetSession().RunNextStatement());
        ASSERT_EQ(host.GetSession().m_errors.size(), 1u);
        EXPECT_EQ(host.GetSession().m_errors[0].m_code, 1);
        EXPECT_EQ(host.GetSession().m_finished, 1);
        EXPECT_TRUE(host.Lines().empty());
    }
}

TEST(MJScriptSessionTest, AnEndlessLoopGivesControlBackToTheEmbedder)
{
    Host host;
    // Each reading of the clock moves it on 1 ms.
    uint32_t now = 5000;
    // Time passes only by being read here. The loop has an empty body and no abort answer, so its
    // step can come back only because the session reads the clock while looping.
    MJOSClock::SetTestSource([&now]() { return now++; });
    ASSERT_EQ(host.Load("while (true) {}"), "");
    host.GetSession().SetStepTimeLimit(50);
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    // The limit holds for each step anew: the loop goes on and is interrupted again, until the
    // request ends it for good.
    EXPECT_FALSE(host.GetSession().RunNextStatement());
    host.GetSession().RequestAbort();
    EXPECT_TRUE(host.GetSession().RunNextStatement());
    EXPECT_EQ(host.GetSession().m_finished, 1);
}

TEST(MJScriptSessionTest, DeepRecursionStopsWithARuntimeError)
{
    Host host;
    ASSERT_EQ(host.Load("function r(n) {\n  return r(n + 1);\n}\nr(0);\ntrace(\"not reached\");"),
              "");
    EXPECT_EQ(host.RunToEnd(), 1);
    const auto& errors = host.GetSession().m_errors;
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().m_code, MJScriptRuntimeException::TooDeep);
    // Every caller on the way out reports that its call failed.
    EXPECT_EQ(errors.back().m_code, 7);
    EXPECT_EQ(errors.back().m_line, 4);
    EXPECT_TRUE(host.Lines().empty());

    Host deep;
    // The limit must leave room for ordinary recursion: d(390) down to d(0) is 391 calls inside
    // one another, and adding 1 on the way back gives 390.
    ASSERT_EQ(deep.Load("function d(n) { if (n == 0) return 0; return d(n - 1) + 1; }\n"
                        "trace(d(390));"),
              "");
    deep.RunToEnd();
    EXPECT_EQ(deep.Lines(), Lines{"390"});
    EXPECT_TRUE(deep.GetSession().m_errors.empty());
}

// However deep the recursion went, the list holds exactly two errors: the call that was one too
// many and the call in the global code. The levels between them add none.
TEST(MJScriptSessionTest, DeepRecursionIsReportedWhereItHappenedAndAtTheOutermostCall)
{
    struct Case
    {
        const char* m_script;
        int m_deepLine;  // where the call too many failed
        int m_outerLine; // the call in the global code
    };
    const Case cases[] = {
        {"function r(n) {\n  return r(n + 1);\n}\nr(0);", 2, 4},
        // Through a function that is not itself recursive, and a constructor.
        {"function r(n) {\n  return 1 + r(n + 1);\n}\nfunction f() { return r(0); }\n\nf();", 2, 6},
        {"function R(n) {\n  this.next = new R(n + 1);\n}\n\nvar x = new R(0);", 2, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_script);
        Host host;
        ASSERT_EQ(host.Load(c.m_script), "");
        host.RunToEnd();
        const auto& errors = host.GetSession().m_errors;
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].m_code, MJScriptRuntimeException::TooDeep);
        EXPECT_EQ(errors[0].m_line, c.m_deepLine);
        EXPECT_EQ(errors[1].m_code, MJScriptRuntimeException::CalledCodeFailed);
        EXPECT_EQ(errors[1].m_line, c.m_outerLine);
        EXPECT_EQ(host.GetSession().m_finished, 1);
    }
}

TEST(MJScriptSessionTest, CallFunctionRunsAFunctionOutsideAScript)
{
    Host host;
    // Load alone already puts the declared functions into the global object; the script itself is
    // never run here.
    ASSERT_EQ(host.Load("function me() { return this; }\nfunction none() { 1; }\n"
                        "function sum(a, b) { return a + b; }"),
              "");
    MJScriptObject* me = host.GetGlobal()->Get("me").ForceGetObject();
    MJScriptObject* none = host.GetGlobal()->Get("none").ForceGetObject();
    MJScriptObject* sum = host.GetGlobal()->Get("sum").ForceGetObject();
    ASSERT_NE(me, nullptr);

    // Without a this object the function's this is the global object given.
    MJScriptValue result;
    // The arguments are the function, its argument array and count, the this object, the global
    // object and the result. The status tells how the body ended: Return through a return
    // statement, Normal by running off its end.
    EXPECT_EQ(MJScriptSession::CallFunction(me, nullptr, 0, nullptr, host.GetGlobal(), &result),
              MJScriptStatus::Return);
    EXPECT_EQ(result.ForceGetObject(), host.GetGlobal());
    // And a temporary global object when none is given.
    EXPECT_EQ(MJScriptSession::CallFunction(me, nullptr, 0, nullptr, nullptr, &result),
              MJScriptStatus::Return);
    // A value can outlive the object it names: the type stays Object, while asking for the object
    // gives null.
    EXPECT_EQ(result.GetType(), MJScriptValue::Object);
    EXPECT_NE(result.ForceGetObject(), host.GetGlobal());
    EXPECT_EQ(result.ForceGetObject(), nullptr); // it has gone with the call

    // The result starts as 1 so that Undefined afterwards proves the call has overwritten it. The
    // value of the statement "1;" in the body is not handed out.
    result.SetNumber(1);
    EXPECT_EQ(MJScriptSession::CallFunction(none, nullptr, 0, host.GetGlobal(), nullptr, &result),
              MJScriptStatus::Normal);
    EXPECT_EQ(result.GetType(), MJScriptValue::Undefined);

    MJScriptValue arguments[2] = {MJScriptValue(2.0), MJScriptValue(3.0)};
    MJScriptSession::CallFunction(sum, arguments, 2, nullptr, host.GetGlobal(), &result);
    EXPECT_EQ(result.GetNumber(), 5);
}

// The threads only record what they see; the expectations are checked on the main thread after all
// of them have been joined.
TEST(MJScriptSessionTest, SessionsOnSeveralThreadsAtOnceKeepToTheirOwnScripts)
{
    // Each thread has its own application, environment and parser; what one
    // parses or runs must not show in another's results: the built-ins'
    // typeof, and the line each node was parsed at.
    constexpr int threads = 4;
    constexpr int runs = 25;
    struct Outcome
    {
        int m_wrongTypes = 0;
        std::vector<int> m_errorLines;
        std::string m_parseError;
    };
    // Sized before any thread starts and never resized, so each thread can write to its own
    // element without a lock.
    std::vector<Outcome> outcomes(threads);
    auto work = [&outcomes](int index)
    {
        Outcome& outcome = outcomes[static_cast<std::size_t>(index)];
        // A different line for the failing statement on each thread.
        std::string script(static_cast<std::size_t>(index) * 3, '\n');
        script += "for (var i = 0; i < 20; i++) { trace(typeof String.prototype.toString); "
                  "trace(typeof \"s\".charAt); trace(typeof Math.max); "
                  "trace(typeof new Object().toString); }\n"
                  "missing();";
        for (int run = 0; run < runs; ++run)
        {
            Host host;
            std::string error = host.Load(script.c_str());
            if (!error.empty())
            {
                outcome.m_parseError = error;
                return;
            }
            host.RunToEnd();
            for (const std::string& line : host.Lines())
                if (line != "function")
                    ++outcome.m_wrongTypes;
            // Twenty passes with four traces each make 80 lines. A run with fewer or more counts
            // as wrong too, since missing lines would otherwise go unnoticed.
            if (host.Lines().size() != 80)
                ++outcome.m_wrongTypes;
            for (const auto& reported : host.GetSession().m_errors)
                outcome.m_errorLines.push_back(reported.m_line);
        }
    };
    std::vector<std::thread> running;
    for (int index = 0; index < threads; ++index)
        running.emplace_back(work, index);
    for (std::thread& thread : running)
        thread.join();
    for (int index = 0; index < threads; ++index)
    {
        SCOPED_TRACE(index);
        const Outcome& outcome = outcomes[static_cast<std::size_t>(index)];
        EXPECT_EQ(outcome.m_parseError, "");
        EXPECT_EQ(outcome.m_wrongTypes, 0);
        EXPECT_EQ(outcome.m_errorLines, std::vector<int>(runs, index * 3 + 2));
    }
}
