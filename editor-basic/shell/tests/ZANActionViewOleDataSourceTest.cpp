// The palette's drag format: the block names a source by token, and only a
// source of ours in its own drag is found from it; blocks from elsewhere,
// from a finished drag or holding an address give nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "editor-basic/shell/ZANActionViewOleDataSource.h"
#include "editor-basic/shell/tests/ZANActionTestTypes.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDropTarget.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
using Source = ZANActionViewOleDataSource;

// Writes the token as four bytes, lowest first, whatever the machine's byte order: 0x01020304
// becomes 04 03 02 01.
std::string TokenBlock(std::uint32_t token)
{
    std::string block(4, '\0');
    for (int i = 0; i < 4; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<char>((token >> (8 * i)) & 0xFF);
    return block;
}

// Lets a test run code in the middle of a drag. DoDragDrop does not return until the drag ends, so
// the check is run by a window message handled inside its loop.
class ZANActionViewOleDataSourceTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_from.Create(
            {ClassName, "", MJWS::Popup | MJWS::Visible, 0, MJDrawRect(0, 0, 200, 200)}));
        m_from.m_handler = [this](MJMessage& msg, std::intptr_t&)
        {
            if (msg.message != MJMsg::App || !m_inDrag)
                return false;
            m_inDrag();
            // Escape ends the drag once the check has run; without it the loop would go on waiting
            // for input.
            MJInput::KeyPress(MJVK::Escape);
            return true;
        };
    }
    void TearDown() override
    {
        // Drag leaves a mouse button and a key pressed in the simulated input, which must not
        // reach the next test.
        MJInput::Reset();
        MJGuiTest::TearDown();
    }
    // Runs a drag of the source; the check runs inside its loop.
    void Drag(Source& source, std::function<void()> check)
    {
        // The drag has to start with the button already held, at a point inside the 200 by 200
        // window.
        MJInput::MouseDown(MJMouseButton::Left, {50, 50});
        Pump();
        m_inDrag = std::move(check);
        // Posted, not sent, so that it waits in the queue until the drag's loop takes it; sent, it
        // would run the check before the drag began.
        m_from.PostMessage(MJMsg::App);
        source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
        // The check refers to the caller's locals, so it must not stay callable after the drag.
        m_inDrag = nullptr;
    }

    MJGuiTestWnd m_from{"from", nullptr};
    std::function<void()> m_inDrag;
};

TEST_F(ZANActionViewOleDataSourceTest, TheDraggedSourceIsFoundOnlyDuringItsDrag)
{
    MJAutoInterface2<ZANObject> object(new ZANActionTest::Object({"Press"}, {"Load"}));
    struct Case
    {
        const char* name;
        std::function<void(Source&)> set;
        Source::DragKind kind;
        int index;
        bool withObject;
    };
    const Case cases[] = {
        {"action type", [](Source& s) { s.SetAction(3); }, Source::DragActionType, 3, false},
        {"instance event", [&](Source& s) { s.SetInstanceEvent(object, 0); },
         Source::DragInstanceEvent, 0, true},
        {"object event", [&](Source& s) { s.SetObjectEvent(object, 1); }, Source::DragObjectEvent,
         1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Source source;
        c.set(source);
        MJDataObject data(source);
        ZANActionViewDropData reader;
        // The same data object is tried before, during and after the drag, so the differing
        // results come from the source's state alone.
        EXPECT_FALSE(reader.Attach(&data)) << "not before the drag";
        // Shows that the check ran to this point. If the message never arrived, the expectations
        // inside would be skipped without a failure.
        bool found = false;
        Drag(source,
             [&]
             {
                 ASSERT_TRUE(reader.Attach(&data));
                 found = true;
                 EXPECT_EQ(&source, reader.GetDataSource());
                 EXPECT_EQ(c.kind, reader.GetDataSource()->GetKind());
                 EXPECT_EQ(c.index, reader.GetDataSource()->GetIndex());
                 EXPECT_EQ(c.withObject ? object.Get() : nullptr,
                           reader.GetDataSource()->GetObjectA().Get());
             });
        EXPECT_TRUE(found);
        EXPECT_FALSE(reader.Attach(&data)) << "not after the drag";
        // The failed attach also drops the source found during the drag.
        EXPECT_EQ(nullptr, reader.GetDataSource());
    }
    object->CleanUp();
}

TEST_F(ZANActionViewOleDataSourceTest, ForeignAndStaleBlocksAreRefused)
{
    Source dragged;
    dragged.SetAction(1);
    std::uint32_t stale = 0;
    {
        // Destroyed at the end of this block, which leaves a token with no living source behind
        // it.
        Source gone;
        stale = gone.GetToken();
    }
    MJDataSource plain;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(&dragged);
    // The bytes of a real address, that of the source being dragged. Neither the whole nor its
    // first four bytes may be taken for a token.
    std::string whole(sizeof address, '\0');
    std::memcpy(whole.data(), &address, sizeof address);
    const std::string blocks[] = {
        TokenBlock(stale),
        TokenBlock(plain.GetToken()),
        whole,
        whole.substr(0, 4),
        "",
        TokenBlock(dragged.GetToken()) + "x",
        TokenBlock(0xFFFFFFFFu),
    };
    // The blocks are tried while a source is being dragged, so each refusal comes from the block
    // and not from the lack of a drag. The valid token with an extra "x" shows that the length
    // must be exact.
    Drag(dragged,
         [&]
         {
             for (const std::string& block : blocks)
             {
                 // What another program dragging the format would offer.
                 MJDataSource foreign;
                 foreign.CacheData(Source::GetClipboardFormat(), block);
                 MJDataObject data(foreign);
                 ZANActionViewDropData reader;
                 EXPECT_FALSE(reader.Attach(&data)) << "block of " << block.size() << " bytes";
             }
             // No format at all.
             MJDataSource empty;
             MJDataObject none(empty);
             EXPECT_FALSE(ZANActionViewDropData().Attach(&none));
             EXPECT_FALSE(ZANActionViewDropData().Attach(nullptr));
             // The dragged source's own token, offered by anyone, names it.
             MJDataSource carrier;
             // The counterpart to the refusals: the carrier is not the dragged source, but its
             // block holds the right token in the right format, and that is enough.
             carrier.CacheData(Source::GetClipboardFormat(), TokenBlock(dragged.GetToken()));
             MJDataObject data(carrier);
             ZANActionViewDropData reader;
             EXPECT_TRUE(reader.Attach(&data));
         });
}
} // namespace
