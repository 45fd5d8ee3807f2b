#include "controls/MJInPlaceEditBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
using Lines = std::vector<std::string>;

constexpr unsigned BoxId = 10;

// The owner of a rename: writes down each end it hears with the text the box
// shows at that moment, and lets a test act in its handler.
class RenameOwner : public MJWnd
{
public:
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Notify && msg.param == BoxId)
        {
            const auto* header = reinterpret_cast<const MJNotifyHeader*>(msg.data);
            MJWnd* from = MJWnd::FromHandle(header->from);
            m_log.push_back(std::to_string(header->code) + " " +
                            (from ? from->GetWindowText() : std::string("(gone)")));
            if (m_onEnd)
                m_onEnd();
            return 0;
        }
        return MJWnd::WindowProc(msg);
    }

    Lines m_log;
    std::function<void()> m_onEnd;
};
} // namespace

class MJInPlaceEditBoxTest : public MJControlTest
{
protected:
    void SetUp() override
    {
        MJControlTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, PanelClass, "Owner", MJWS::Popup | MJWS::Visible,
                                     Rect(50, 50, 350, 250), nullptr));
        ASSERT_TRUE(m_other.CreateEx(0, PanelClass, "", MJWS::Child | MJWS::Visible,
                                     Rect(0, 150, 100, 200), &m_owner, 20));
        m_box = std::make_unique<MJInPlaceEditBox>();
        ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
    }
    void TearDown() override
    {
        m_box.reset();
        m_other.DestroyWindow();
        m_owner.DestroyWindow();
        MJControlTest::TearDown();
    }
    static void Type(const std::string& text)
    {
        MJInput::TypeText(text);
        Pump();
    }

public:
    // Reached from the cases' lambdas.
    RenameOwner m_owner;
    MJWnd m_other;
    std::unique_ptr<MJInPlaceEditBox> m_box;
};

TEST_F(MJInPlaceEditBoxTest, OpensFocusedOverThePointWithTheWholeTextSelected)
{
    EXPECT_EQ(MJWindowManager::GetFocus(), m_box.get());
    EXPECT_EQ(m_box->GetPlacement().left, 30);
    EXPECT_EQ(m_box->GetPlacement().top, 20);
    EXPECT_EQ(m_box->GetPlacement().Height(), MJInPlaceEditBox::LineHeight(nullptr));
    int start = -1, end = -1;
    m_box->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
    // Typing replaces the selected name.
    Type("Intro");
    EXPECT_EQ(m_box->GetWindowText(), "Intro");
    EXPECT_TRUE(m_owner.m_log.empty());
}

// How an edit ends, through the keys and the focus; the owner hears it once,
// while the box still shows the text, and the box's window goes.
TEST_F(MJInPlaceEditBoxTest, EachWayOfEndingIsToldOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(MJInPlaceEditBoxTest&)> end;
        Lines heard;
    };
    const std::vector<Case> cases = {
        {"Return accepts", [](auto&) { MJPressKey(MJVK::Return); }, {"100 Intro"}},
        {"Escape cancels", [](auto&) { MJPressKey(MJVK::Escape); }, {"101 Intro"}},
        {"the focus leaving accepts",
         [](auto& t)
         {
             t.m_other.SetFocus();
             Pump();
         },
         {"100 Intro"}},
        {"Return, then the focus leaving, is one acceptance",
         [](auto& t)
         {
             MJPressKey(MJVK::Return);
             t.m_other.SetFocus();
             MJPressKey(MJVK::Escape);
             Pump();
         },
         {"100 Intro"}},
        {"Escape, then Return, is one cancel",
         [](auto&)
         {
             MJInput::KeyDown(MJVK::Escape);
             MJInput::KeyDown(MJVK::Return);
             MJInput::KeyUp(MJVK::Return);
             MJInput::KeyUp(MJVK::Escape);
             Pump();
         },
         {"101 Intro"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_box = std::make_unique<MJInPlaceEditBox>();
        ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
        Type("Intro");
        c.end(*this);
        EXPECT_EQ(m_owner.m_log, c.heard);
        EXPECT_TRUE(m_box->HasEnded());
        EXPECT_FALSE(m_box->IsWindow());
        m_owner.m_log.clear();
    }
}

// The owner ends the rename in its handler, as a view replacing its box does;
// the box touches nothing of itself afterwards and tells nothing more.
TEST_F(MJInPlaceEditBoxTest, TheOwnerMayDestroyOrDeleteTheBoxInItsHandler)
{
    struct Case
    {
        const char* name;
        unsigned key;
        std::function<void(MJInPlaceEditBoxTest&)> inHandler;
        Lines heard;
    };
    const std::vector<Case> cases = {
        {"destroys the window on accept",
         MJVK::Return,
         [](auto& t) { t.m_box->DestroyWindow(); },
         {"100 Intro"}},
        {"deletes the box on accept",
         MJVK::Return,
         [](auto& t) { t.m_box.reset(); },
         {"100 Intro"}},
        {"deletes the box on cancel",
         MJVK::Escape,
         [](auto& t) { t.m_box.reset(); },
         {"101 Intro"}},
        {"replaces the box with a new rename",
         MJVK::Return,
         [](auto& t)
         {
             t.m_box = std::make_unique<MJInPlaceEditBox>();
             EXPECT_TRUE(t.m_box->Create(&t.m_owner, MJDrawPoint(30, 60), BoxId, "Next"));
         },
         // The new box has the focus, and its own edit ends when it leaves.
         {"100 Intro", "100 Next"}},
        {"moves the focus away on accept",
         MJVK::Return,
         [](auto& t) { t.m_other.SetFocus(); },
         {"100 Intro"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_box = std::make_unique<MJInPlaceEditBox>();
        ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
        Type("Intro");
        m_owner.m_onEnd = [this, &c]
        {
            m_owner.m_onEnd = nullptr;
            c.inHandler(*this);
        };
        MJPressKey(c.key);
        m_other.SetFocus();
        Pump();
        EXPECT_EQ(m_owner.m_log, c.heard);
        m_owner.m_log.clear();
        m_owner.m_onEnd = nullptr;
    }
}

TEST_F(MJInPlaceEditBoxTest, ABoxEndedFromOutsideTellsNothing)
{
    // Deleted by its owner while it has the focus.
    m_box.reset();
    Pump();
    // Its window destroyed.
    m_box = std::make_unique<MJInPlaceEditBox>();
    ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
    m_box->DestroyWindow();
    EXPECT_FALSE(m_box->HasEnded());
    // Its window hidden, then the focus moved.
    ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
    m_box->ShowWindow(MJShow::Hide);
    m_other.SetFocus();
    Pump();
    // The owner's window destroyed around it.
    m_box = std::make_unique<MJInPlaceEditBox>();
    ASSERT_TRUE(m_box->Create(&m_owner, MJDrawPoint(30, 20), BoxId, "Scene 1"));
    m_owner.DestroyWindow();
    EXPECT_FALSE(m_box->IsWindow());
    EXPECT_TRUE(m_owner.m_log.empty()) << m_owner.m_log.front();
}

TEST_F(MJInPlaceEditBoxTest, TheBoxFollowsItsTextUpToTheOwnersEdge)
{
    const MJFont font = MJFont::DefaultGui();
    const int shortWidth = m_box->GetPlacement().Width();
    EXPECT_GE(shortWidth, font.GetTextExtent("Scene 1").cx);
    Type("A much longer name for the first scene");
    const int longWidth = m_box->GetPlacement().Width();
    EXPECT_GT(longWidth, shortWidth);
    EXPECT_GE(longWidth, font.GetTextExtent("A much longer name for the first scene").cx);
    // A label of any length: the box stops at the owner's right edge and keeps all of it.
    const std::string huge(2000, 'w');
    m_box->ReplaceSel(huge);
    Type("!");
    EXPECT_EQ(m_box->GetPlacement().right, m_owner.GetClientRect().right);
    MJPressKey(MJVK::Return);
    ASSERT_EQ(m_owner.m_log.size(), 1u);
    EXPECT_EQ(m_owner.m_log[0], "100 A much longer name for the first scene" + huge + "!");
}

TEST_F(MJInPlaceEditBoxTest, ReturnAndEscapeAreTheBoxsInADialogToo)
{
    // The box wants every key, so that a dialog's default and cancel buttons never take them.
    EXPECT_NE(m_box->SendMessage(MJMsg::GetDlgCode, MJVK::Return) & MJDlgCode::WantAllKeys, 0);
    // Their characters add nothing to the text.
    MJInput::KeyDown(MJVK::Escape, 0x1B);
    EXPECT_EQ(m_box->GetWindowText(), "Scene 1");
}
