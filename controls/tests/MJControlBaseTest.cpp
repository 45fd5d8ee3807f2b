/*
 * Feeds raw mouse, key, wheel and window events to a control and compares the hooks it calls, in
 * order, with expected lines. RecordingControl turns each hook into text such as "BeginLeft
 * 20,20"; Run plays a list of steps, pumping after each, and Hooks hands back the lines without
 * hover and leave. The log belongs to the fixture, because some tests destroy or delete the
 * control from inside a hook. Timer ids, notifications to the parent and the dialog code are
 * tested last.
 */
#include "controls/MJControlBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/MJExpectContractFailure.h"

namespace
{
using Lines = std::vector<std::string>;

std::string Text(MJDrawPoint point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Writes each hook into a log that outlives it, with the press state the hook
// sees; onHook may act on the control (hide it, destroy it, delete it).
class RecordingControl : public MJControlBase
{
public:
    explicit RecordingControl(Lines* log) : m_log(log) {}
    // The window is destroyed here and not left to the base destructor, because by then the
    // overrides are out of reach and the CancelLeft of a running drag would go unrecorded.
    ~RecordingControl() override { DestroyWindow(); }

    std::function<void(RecordingControl&, const std::string&)> m_onHook;
    // Adds " held" or " free", and " dragging" during a drag, to each line as the hook sees it.
    bool m_withState = false;
    // What MouseWheel answers: true takes the wheel, false passes it on to the parent.
    bool m_takeWheel = true;

protected:
    void LeftMouseDown(MJDrawPoint p, unsigned) override { Log("LeftDown " + Text(p)); }
    void LeftMouseClick(MJDrawPoint p, unsigned) override { Log("LeftClick " + Text(p)); }
    void LeftMouseDClick(MJDrawPoint p, unsigned) override { Log("LeftDClick " + Text(p)); }
    void BeginLeftDrag(MJDrawPoint p, unsigned) override { Log("BeginLeft " + Text(p)); }
    void UpdateLeftDrag(MJDrawPoint p, unsigned) override { Log("UpdateLeft " + Text(p)); }
    void EndLeftDrag(MJDrawPoint p, unsigned) override { Log("EndLeft " + Text(p)); }
    void CancelLeftDrag() override { Log("CancelLeft"); }
    void MiddleMouseDown(MJDrawPoint p, unsigned) override { Log("MiddleDown " + Text(p)); }
    void MiddleMouseClick(MJDrawPoint p, unsigned) override { Log("MiddleClick " + Text(p)); }
    void MiddleMouseDClick(MJDrawPoint p, unsigned) override { Log("MiddleDClick " + Text(p)); }
    void BeginMiddleDrag(MJDrawPoint p, unsigned) override { Log("BeginMiddle " + Text(p)); }
    void UpdateMiddleDrag(MJDrawPoint p, unsigned) override { Log("UpdateMiddle " + Text(p)); }
    void EndMiddleDrag(MJDrawPoint p, unsigned) override { Log("EndMiddle " + Text(p)); }
    void CancelMiddleDrag() override { Log("CancelMiddle"); }
    void RightMouseDown(MJDrawPoint p, unsigned) override { Log("RightDown " + Text(p)); }
    void RightMouseClick(MJDrawPoint p, unsigned) override { Log("RightClick " + Text(p)); }
    void RightMouseDClick(MJDrawPoint p, unsigned) override { Log("RightDClick " + Text(p)); }
    void BeginRightDrag(MJDrawPoint p, unsigned) override { Log("BeginRight " + Text(p)); }
    void UpdateRightDrag(MJDrawPoint p, unsigned) override { Log("UpdateRight " + Text(p)); }
    void EndRightDrag(MJDrawPoint p, unsigned) override { Log("EndRight " + Text(p)); }
    void CancelRightDrag() override { Log("CancelRight"); }
    void MouseMove(MJDrawPoint p, unsigned) override { Log("Move " + Text(p)); }
    bool MouseWheel(int delta, MJDrawPoint p, unsigned) override
    {
        Log("Wheel " + std::to_string(delta) + " " + Text(p));
        return m_takeWheel;
    }
    void MouseHover(MJDrawPoint p, unsigned) override { Log("Hover " + Text(p)); }
    void MouseLeave() override { Log("Leave"); }

private:
    void Log(std::string line)
    {
        if (m_withState)
            line +=
                std::string(IsButtonDown() ? " held" : " free") + (IsDragging() ? " dragging" : "");
        // The line is stored before m_onHook runs, so a cancel caused by the hook is logged after
        // the hook that caused it. Nothing may use the control after that call, since the hook may
        // have deleted it.
        m_log->push_back(line);
        if (m_onHook)
            m_onHook(*this, line);
    }

    // Not owned; it must outlive the control, which can still log from its destructor.
    Lines* m_log;
};

// One raw input step, at a client point of the control.
struct Step
{
    // The first three kinds use the point, and Down and Up the button as well; the rest ignore
    // both.
    enum Kind
    {
        Down,
        Up,
        Move,
        Escape,
        StealCapture,
        Hide,
        Destroy,
    } kind;
    MJMouseButton button = MJMouseButton::Left;
    MJDrawPoint point;
};

Step Down(int x, int y, MJMouseButton b = MJMouseButton::Left)
{
    return {Step::Down, b, MJDrawPoint(x, y)};
}
Step Up(int x, int y, MJMouseButton b = MJMouseButton::Left)
{
    return {Step::Up, b, MJDrawPoint(x, y)};
}
Step Move(int x, int y)
{
    return {Step::Move, MJMouseButton::Left, MJDrawPoint(x, y)};
}
// For steps without a point. Such a step should not open a list, since Run places the mouse by the
// first step's point.
Step Do(Step::Kind kind)
{
    return {kind, MJMouseButton::Left, MJDrawPoint()};
}
} // namespace

class MJControlBaseTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_parent = std::make_unique<MJNotificationLogWnd>();
        ASSERT_TRUE(m_parent->CreateEx(0, ClassName, "Parent", MJWS::Popup | MJWS::Visible,
                                       Rect(100, 100, 500, 400), nullptr));
        // This window needs no log: it is there to hold the focus and to take the capture away.
        m_other = std::make_unique<MJGuiTestWnd>("other", nullptr);
        ASSERT_TRUE(m_other->CreateEx(0, ClassName, "", MJWS::Child | MJWS::Visible,
                                      Rect(300, 10, 380, 60), m_parent.get(), 2));
        m_control = std::make_unique<RecordingControl>(&m_log);
        ASSERT_TRUE(m_control->CreateControl(MJWS::Child | MJWS::Visible, Rect(10, 10, 210, 210),
                                             m_parent.get(), 7));
        // The focus elsewhere: Escape must reach a drag wherever it is.
        m_other->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // May already be empty, when a test has released the control to let a hook delete it. The
        // children go before their parent.
        m_control.reset();
        m_other.reset();
        m_parent.reset();
        MJGuiTest::TearDown();
    }

    // The mouse starts where the first step is, so that a press does not move it first.
    void Run(const std::vector<Step>& steps)
    {
        if (!steps.empty())
        {
            MJInput::MouseMove(m_parent->ClientToScreen(
                MJDrawPoint(steps.front().point.x + 10, steps.front().point.y + 10)));
            Pump();
            // Drops the move that placed the mouse and whatever the set-up logged.
            m_log.clear();
        }
        for (const Step& step : steps)
        {
            // Points are converted through the parent, because the control's window may be gone
            // after a Destroy step or a hook, while later steps still need a place on the screen.
            MJWnd& at = *m_parent;
            // Points are the control's client points; the control sits at (10, 10).
            const MJDrawPoint screen =
                at.ClientToScreen(MJDrawPoint(step.point.x + 10, step.point.y + 10));
            switch (step.kind)
            {
            case Step::Down:
                MJInput::MouseDown(step.button, screen);
                break;
            case Step::Up:
                MJInput::MouseUp(step.button, screen);
                break;
            case Step::Move:
                MJInput::MouseMove(screen);
                break;
            case Step::Escape:
                MJInput::KeyPress(MJVK::Escape);
                break;
            case Step::StealCapture:
                // This acts at once and not through the input queue, so it relies on the earlier
                // steps having been pumped.
                m_other->SetCapture();
                break;
            case Step::Hide:
                m_control->ShowWindow(MJShow::Hide);
                break;
            case Step::Destroy:
                // Needs m_control, so a test that has released the control has to destroy it from
                // a hook instead.
                m_control->DestroyWindow();
                break;
            }
            Pump();
        }
    }
    // Hover and leave have a table of their own.
    Lines Hooks()
    {
        Lines kept;
        // The search at position 0 only matches the start of a line, so a hover is dropped
        // whatever its point.
        for (const std::string& line : m_log)
            if (line != "Leave" && line.rfind("Hover", 0) != 0)
                kept.push_back(line);
        // Emptying the log means that a second call returns only what came later.
        m_log.clear();
        return kept;
    }

    Lines m_log;
    std::unique_ptr<MJNotificationLogWnd> m_parent;
    std::unique_ptr<MJGuiTestWnd> m_other;
    std::unique_ptr<RecordingControl> m_control;
};

TEST_F(MJControlBaseTest, RawSequencesBecomeHooksOncePerEventInOrder)
{
    constexpr MJMouseButton M = MJMouseButton::Middle;
    constexpr MJMouseButton R = MJMouseButton::Right;
    // In the first two cases a release 4,3 away from the press is still a click, while a move of
    // 5,0 begins a drag. The begin is told at the press point, 20,20, followed by an update at the
    // point that crossed the distance. Moves short of it call no hook.
    struct Case
    {
        const char* what;
        // A press or release at a new point moves the mouse there first. So Up(41, 31) after
        // Move(40, 30) gives one more update before the end, and a right press at 30,30 during a
        // left drag shows only as an update.
        std::vector<Step> steps;
        // Once a drag is cancelled, its button no longer counts although it is still down: the
        // next move is a plain Move and the release calls nothing.
        Lines hooks;
    } cases[] = {
        {"a release within the drag distance is a click",
         {Down(20, 20), Move(24, 23), Up(24, 23)},
         {"LeftDown 20,20", "LeftClick 24,23"}},
        {"moving past the drag distance begins a drag at the press point",
         {Down(20, 20), Move(22, 20), Move(25, 20), Move(40, 30), Up(41, 31)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 25,20", "UpdateLeft 40,30",
          "UpdateLeft 41,31", "EndLeft 41,31"}},
        {"a drag past the window's edge goes on with the capture",
         {Down(20, 20), Move(-30, 250), Up(-30, 250)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft -30,250", "EndLeft -30,250"}},
        {"moves without a button are plain moves",
         {Move(5, 6), Move(7, 8)},
         {"Move 5,6", "Move 7,8"}},
        {"a second press in time is a double click whose release clicks nothing",
         {Down(20, 20), Up(20, 20), Down(20, 20), Up(20, 20)},
         {"LeftDown 20,20", "LeftClick 20,20", "LeftDClick 20,20"}},
        {"the middle button clicks and drags",
         {Down(20, 20, M), Up(20, 20, M), Down(50, 50, M), Move(60, 50), Up(60, 51, M)},
         {"MiddleDown 20,20", "MiddleClick 20,20", "Move 50,50", "MiddleDown 50,50",
          "BeginMiddle 50,50", "UpdateMiddle 60,50", "UpdateMiddle 60,51", "EndMiddle 60,51"}},
        {"the middle button double clicks",
         {Down(20, 20, M), Up(20, 20, M), Down(20, 20, M), Up(20, 20, M)},
         {"MiddleDown 20,20", "MiddleClick 20,20", "MiddleDClick 20,20"}},
        {"the right button double clicks",
         {Down(20, 20, R), Up(20, 20, R), Down(20, 20, R), Up(20, 20, R)},
         {"RightDown 20,20", "RightClick 20,20", "RightDClick 20,20"}},
        {"the right button clicks",
         {Down(20, 20, R), Up(21, 20, R)},
         {"RightDown 20,20", "RightClick 21,20"}},
        {"the right button drags",
         {Down(20, 20, R), Move(20, 40), Up(20, 41, R)},
         {"RightDown 20,20", "BeginRight 20,20", "UpdateRight 20,40", "UpdateRight 20,41",
          "EndRight 20,41"}},
        {"Escape cancels a drag and the release adds nothing",
         {Down(20, 20), Move(40, 20), Do(Step::Escape), Move(50, 20), Up(50, 20)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft", "Move 50,20"}},
        {"Escape before the drag begins leaves the press to click",
         {Down(20, 20), Do(Step::Escape), Up(20, 20)},
         {"LeftDown 20,20", "LeftClick 20,20"}},
        {"losing the capture cancels a drag",
         {Down(20, 20), Move(40, 20), Do(Step::StealCapture), Up(40, 20)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
        {"losing the capture ends a press without a click",
         {Down(20, 20), Do(Step::StealCapture), Up(20, 20)},
         {"LeftDown 20,20"}},
        {"hiding the control cancels its drag",
         {Down(20, 20), Move(40, 20), Do(Step::Hide), Up(40, 20)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
        {"destroying the control cancels its drag once",
         {Down(20, 20), Move(40, 20), Do(Step::Destroy), Move(50, 20), Up(50, 20)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
        {"another button during a press is ignored",
         {Down(20, 20), Down(30, 30, R), Move(40, 20), Up(40, 20, R), Up(41, 20)},
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 30,30", "UpdateLeft 40,20",
          "UpdateLeft 41,20", "EndLeft 41,20"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets fresh windows and an empty log. The pair runs in this order because the
        // framework has already called SetUp once and will call TearDown after the loop.
        TearDown();
        SetUp();
        Run(c.steps);
        EXPECT_EQ(Hooks(), c.hooks);
        // The Destroy case leaves an object without a window, so these checks are for the others.
        if (m_control->IsWindow())
        {
            EXPECT_FALSE(m_control->IsButtonDown());
            EXPECT_FALSE(m_control->IsDragging());
            // The capture may rightly belong to another window, as after StealCapture; it just
            // must not stay with the control.
            EXPECT_NE(MJWindowManager::GetCapture(), m_control.get());
        }
    }
}

TEST_F(MJControlBaseTest, HooksSeeTheStateOfThePress)
{
    m_control->m_withState = true;
    Run({Down(20, 20), Move(40, 20), Up(40, 20), Down(20, 100, MJMouseButton::Right),
         Up(20, 100, MJMouseButton::Right)});
    // The state is cleared before the end and click hooks run, so both see "free", while the begin
    // hook already sees "dragging". The plain move to 20,100 comes from pressing the right button
    // at a new point.
    EXPECT_EQ(Hooks(),
              (Lines{"LeftDown 20,20 held", "BeginLeft 20,20 held dragging",
                     "UpdateLeft 40,20 held dragging", "EndLeft 40,20 free", "Move 20,100 free",
                     "RightDown 20,100 held", "RightClick 20,100 free"}));
    // The press point stays readable after the release and is that of the last press, not of the
    // first.
    EXPECT_EQ(m_control->GetPressPoint(), MJDrawPoint(20, 100));
}

TEST_F(MJControlBaseTest, AHookMayDestroyOrDeleteItsControl)
{
    struct Case
    {
        const char* what;
        // The whole log line at which the hook acts, point included.
        const char* trigger;
        bool deleteIt;
        // Destroyed on the press, the control has no drag to cancel, so CancelLeft is missing.
        // Destroyed as the drag begins, it gets the cancel but not the update that would have
        // followed at 40,20.
        Lines hooks;
    } cases[] = {
        {"destroyed on the press", "LeftDown 20,20", false, {"LeftDown 20,20"}},
        // A drag that was begun is cancelled as its window goes, once.
        {"destroyed as the drag begins",
         "BeginLeft 20,20",
         false,
         {"LeftDown 20,20", "BeginLeft 20,20", "CancelLeft"}},
        {"destroyed in an update",
         "UpdateLeft 40,20",
         false,
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
        {"deleted as the drag begins",
         "BeginLeft 20,20",
         true,
         {"LeftDown 20,20", "BeginLeft 20,20", "CancelLeft"}},
        {"deleted in an update",
         "UpdateLeft 40,20",
         true,
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
        {"deleted on the cancel",
         "CancelLeft",
         true,
         {"LeftDown 20,20", "BeginLeft 20,20", "UpdateLeft 40,20", "CancelLeft"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Ownership is taken from the fixture, so that a delete in the hook is the only one and
        // TearDown finds nothing to free.
        RecordingControl* control = m_control.release();
        const std::string trigger = c.trigger;
        const bool deleteIt = c.deleteIt;
        bool deleted = false;
        control->m_onHook = [&, trigger, deleteIt](RecordingControl& self, const std::string& line)
        {
            // Destroying the control during a drag logs CancelLeft and so enters this lambda
            // again; the test for the exact line keeps it from destroying the control a second
            // time.
            if (line != trigger)
                return;
            if (deleteIt)
            {
                // Set before the delete, because the control holds this lambda and its captures go
                // with it.
                deleted = true;
                delete &self;
            }
            else
            {
                self.DestroyWindow();
            }
        };
        // All cases share these steps. Escape is what brings about the CancelLeft that the last
        // case waits for; where the control has already gone, the remaining steps reach nothing.
        Run({Down(20, 20), Move(40, 20), Do(Step::Escape), Move(50, 20), Up(50, 20)});
        EXPECT_EQ(Hooks(), c.hooks);
        // The press had taken the capture, which must not stay with a window that ended in the
        // middle of it.
        EXPECT_EQ(MJWindowManager::GetCapture(), nullptr);
        // A control that was only destroyed is still an object, and the fixture no longer owns it.
        if (!deleted)
            delete control;
    }
}

TEST_F(MJControlBaseTest, WheelHoverAndLeave)
{
    // SetUp left the focus on m_other; the control takes it before the wheel turns.
    m_control->SetFocus();
    MJInput::MouseMove(m_control->ClientToScreen(MJDrawPoint(30, 40)));
    Pump();
    MJInput::MouseWheel(-120, m_control->ClientToScreen(MJDrawPoint(30, 40)));
    Pump();
    // Moves the test clock on without a real wait. The pointer has rested at 30,40, so the hover
    // is told there.
    MJOSClock::AdvanceTestTime(500);
    Pump();
    // The control is 200 wide, so 300 is outside it. With no button held there is no capture, and
    // the control gets a leave and no move.
    MJInput::MouseMove(m_control->ClientToScreen(MJDrawPoint(300, 40)));
    Pump();
    // Reads m_log directly, because Hooks would drop the hover and the leave.
    EXPECT_EQ(m_log, (Lines{"Move 30,40", "Wheel -120 30,40", "Hover 30,40", "Leave"}));
}

TEST_F(MJControlBaseTest, AnUntakenWheelGoesToTheParent)
{
    // Parent and child write to the same log, which shows that the child was asked first.
    MJGuiTestWnd parent("parent", &m_log);
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, Rect(0, 0, 300, 300),
                                nullptr));
    // Declared after the parent, so it is destroyed before it.
    RecordingControl child(&m_log);
    child.m_takeWheel = false;
    ASSERT_TRUE(child.CreateControl(MJWS::Child | MJWS::Visible, Rect(0, 0, 100, 100), &parent, 3));
    parent.Record({MJMsg::MouseWheel});
    child.SetFocus();
    // The mouse was not placed beforehand, so the wheel input brings a move to 5,5 first.
    MJInput::MouseWheel(120, child.ClientToScreen(MJDrawPoint(5, 5)));
    Pump();
    EXPECT_EQ(m_log, (Lines{"Move 5,5", "Wheel 120 5,5", "parent:MouseWheel"}));
}

TEST_F(MJControlBaseTest, TimerIdsAreUniqueAndReusedAfterRelease)
{
    const unsigned a = m_control->GetTimerId();
    const unsigned b = m_control->GetTimerId();
    const unsigned c = m_control->GetTimerId();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // Clear of the small fixed ids a control keeps for timers of its own.
    EXPECT_GE(a, MJControlBase::FirstTimerId);
    // The middle one of three held ids is released, so getting it back shows that gaps are filled
    // and not just that the last id is reused.
    m_control->ReleaseTimerId(b);
    EXPECT_EQ(m_control->GetTimerId(), b);
    // With the gap filled again, the next id has to differ from those still held.
    const unsigned d = m_control->GetTimerId();
    EXPECT_NE(d, a);
    EXPECT_NE(d, c);
    {
        // Releasing an id that was never handed out is a contract failure, expected only inside
        // this block.
        MJExpectContractFailure expected("not handed out");
        m_control->ReleaseTimerId(12345);
    }
    // The refused release freed nothing: the next id is new.
    const unsigned e = m_control->GetTimerId();
    EXPECT_NE(e, 12345u);
    EXPECT_NE(e, d);
}

TEST_F(MJControlBaseTest, NotifyParentSendsTheCodeFromTheControlsId)
{
    // Clears what the parent recorded during the set-up.
    m_parent->Take();
    m_control->NotifyParent(101);
    // Negative codes reach the parent with their sign.
    m_control->NotifyParent(-12);
    EXPECT_EQ(m_parent->Take(), (Lines{"Notify 7 101", "Notify 7 -12"}));
    // Never created, so it has no parent: the call answers 0 and sends nothing.
    RecordingControl orphan(&m_log);
    EXPECT_EQ(orphan.NotifyParent(100), 0);
}

TEST_F(MJControlBaseTest, AnswersTheDialogCodeItIsGiven)
{
    // Until a code is set the control answers 0; afterwards it returns the given value unchanged.
    EXPECT_EQ(m_control->SendMessage(MJMsg::GetDlgCode), 0);
    m_control->SetDlgCode(MJDlgCode::WantAllKeys);
    EXPECT_EQ(m_control->SendMessage(MJMsg::GetDlgCode),
              static_cast<std::intptr_t>(MJDlgCode::WantAllKeys));
}
