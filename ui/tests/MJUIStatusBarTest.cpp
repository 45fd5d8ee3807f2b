#include "ui/MJUIStatusBar.h"

#include <gmock/gmock.h>

#include "ui/testing/MJUITestSupport.h"

namespace
{
using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// An owner that writes down what the bar tells it, into a log shared by
// several owners, and writes its message on each idle pass.
class LoggingOwner : public MJUIStatusBarOwner
{
public:
    LoggingOwner(std::string name, Strings* log) : m_name(std::move(name)), m_log(log) {}
    LoggingOwner(const LoggingOwner& other) = default;
    void StatusBarAttach(MJUIStatusBar* bar) override
    {
        MJUIStatusBarOwner::StatusBarAttach(bar);
        m_log->push_back(m_name + " attached");
    }
    void StatusBarDetach(MJUIStatusBar* bar) override
    {
        MJUIStatusBarOwner::StatusBarDetach(bar);
        m_log->push_back(m_name + " detached");
    }
    void UpdateStatusBar() override
    {
        if (GetStatusBar() != nullptr)
            GetStatusBar()->SetStatusMessage(MJString(("from " + m_name).c_str()));
    }

    std::string m_name;
    Strings* m_log;
};

class MJUIStatusBarTest : public MJUITest
{
protected:
    void SetUp() override
    {
        MJUITest::SetUp();
        m_bar = std::make_unique<MJUIFakeStatusBar>();
        Manager().SetStatusBar(m_bar.get());
    }

    Strings m_log;
    std::unique_ptr<MJUIFakeStatusBar> m_bar;
};

TEST_F(MJUIStatusBarTest, ANewOwnerDetachesTheOld)
{
    LoggingOwner a("A", &m_log), b("B", &m_log);
    a.AttachToStatusBar();
    EXPECT_EQ(m_bar->GetOwner(), &a);
    EXPECT_EQ(a.GetStatusBar(), m_bar.get());
    m_bar->Idle();
    a.AttachToStatusBar(); // attached already: nothing
    m_bar->AttachOwner(&a);

    b.AttachToStatusBar();
    EXPECT_EQ(m_bar->GetOwner(), &b);
    EXPECT_EQ(a.GetStatusBar(), nullptr);
    m_bar->Idle();
    EXPECT_THAT(m_log, ElementsAre("A attached", "A detached", "B attached"));
    EXPECT_THAT(m_bar->m_messages, ElementsAre("from A", "from B"));

    // Only the bar's owner detaches it.
    m_log.clear();
    a.DetachFromStatusBar();
    EXPECT_EQ(m_bar->GetOwner(), &b);
    b.DetachFromStatusBar();
    EXPECT_EQ(m_bar->GetOwner(), nullptr);
    EXPECT_EQ(b.GetStatusBar(), nullptr);
    m_bar->Idle();
    EXPECT_THAT(m_log, ElementsAre("B detached"));
    EXPECT_EQ(m_bar->m_messages.size(), 2u);
}

TEST_F(MJUIStatusBarTest, DestroyingEitherSideDetaches)
{
    {
        LoggingOwner a("A", &m_log);
        a.AttachToStatusBar();
    }
    EXPECT_EQ(m_bar->GetOwner(), nullptr);
    m_bar->Idle();
    EXPECT_TRUE(m_bar->m_messages.empty());

    LoggingOwner b("B", &m_log);
    b.AttachToStatusBar();
    Manager().SetStatusBar(nullptr);
    m_bar.reset();
    EXPECT_EQ(b.GetStatusBar(), nullptr);
    EXPECT_THAT(m_log, ElementsAre("A attached", "B attached", "B detached"));

    // Without a bar there is nothing to attach to.
    b.AttachToStatusBar();
    EXPECT_EQ(b.GetStatusBar(), nullptr);
}

// The bar knows its owner by address: a copy of the owner is not the owner
// and must neither detach it nor keep a pointer to a bar that goes.
TEST_F(MJUIStatusBarTest, ACopyOfTheOwnerIsNotAttached)
{
    LoggingOwner a("A", &m_log);
    a.AttachToStatusBar();
    {
        LoggingOwner copy(a);
        EXPECT_EQ(copy.GetStatusBar(), nullptr);
    }
    EXPECT_EQ(m_bar->GetOwner(), &a);
    EXPECT_EQ(a.GetStatusBar(), m_bar.get());

    // Assignment leaves each side's attachment as it was.
    LoggingOwner b("B", &m_log);
    b = a;
    EXPECT_EQ(b.GetStatusBar(), nullptr);
    a = b;
    EXPECT_EQ(a.GetStatusBar(), m_bar.get());

    auto copy = std::make_unique<LoggingOwner>(a);
    Manager().SetStatusBar(nullptr);
    m_bar.reset();
    EXPECT_EQ(a.GetStatusBar(), nullptr);
    copy.reset(); // would reach the deleted bar if it had kept its pointer
    EXPECT_THAT(m_log, ElementsAre("A attached", "A detached"));
}
} // namespace
