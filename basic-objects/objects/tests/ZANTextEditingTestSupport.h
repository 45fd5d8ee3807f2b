#pragma once
// What the text editing tests share: a project whose text styles come from a
// registered "Text Options" set, a test stage that hosts in-place tools and
// records the caret, a status bar, and helpers that read a flow's text and
// place text objects.

#include <algorithm>
#include <string>
#include <vector>

#include "basic-objects/objects/ZANTextEditInPlaceTool.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/objects/ZANTextOptions.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"
#include "editor-core/vector/ZANResizeNode.h"
#include "editor-core/vector/tests/ZANTestFrameView.h"
#include "text/MJATextUIElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace ZANTextEditingTest
{
// The test stage as an in-place controller, with the caret it was given.
class Stage : public MJVETest::TestFrameView, public ZANObjectEditInPlaceController
{
public:
    MJVEView* GetEditInPlaceView() override { return this; }
    MJWnd* GetEditInPlaceUIFrameWindow() override { return nullptr; }
    void EditInPlace(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool) override
    {
        MJAutoPtr2<MJVETool> taken(tool);
        SetViewTool(taken);
    }
    void EndEditInPlace() override
    {
        ++m_ended;
        MJAutoPtr2<MJVETool> none(new MJVETool);
        SetViewTool(none);
    }
    void SetCaret(const MJTransformedRect& caret) override
    {
        m_caret = caret;
        m_caretShown = true;
    }
    void ClearCaret() override { m_caretShown = false; }

    MJTransformedRect m_caret;
    bool m_caretShown = false;
    int m_ended = 0;
};

inline std::string Text(const MJATextFlow& flow)
{
    MJATextFlow copy(flow);
    copy.SetSelection(0, copy.GetLength());
    return static_cast<const char*>(copy.GetSelectedText());
}

// A project with a stage 1 view pixel to the twip unless a case zooms it,
// over the first scene's timeline, and the option sets of the editor.
class Fixture : public MJUITestFixture<ZANBasicObjectsTest>
{
protected:
    void SetUp() override
    {
        MJUITestFixture<ZANBasicObjectsTest>::SetUp();
        ZANTextOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        Manager().SetStatusBar(&m_bar);
        m_stage.m_timeline = m_timeline;
        m_stage.m_canvas.m_display = MJVEDisplayInfo{0, 0, 10000};
        ASSERT_TRUE(m_stage.CreateComponentWindow(MJDrawRect(0, 0, 600, 400), nullptr, 0));
    }
    void TearDown() override
    {
        MJAutoPtr2<MJVETool> none;
        m_stage.SetViewTool(none);
        m_stage.m_canvas.DestroyWindow();
        Manager().SetStatusBar(nullptr);
        MJUITestFixture<ZANBasicObjectsTest>::TearDown();
    }

    ZANUndoList& Undo() { return m_file->GetUndoList(); }
    int Commands() { return Undo().GetTotalCommands(); }
    std::string LastCommand()
    {
        return static_cast<const char*>(Undo().GetCommandDescription(Commands() - 1));
    }
    MJAutoInterface2<ZANObjectInstance> LastInstance()
    {
        return m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1);
    }
    // A text object with the text, auto sized, placed at (x, y) twips.
    MJAutoInterface2<ZANTextObject> PlaceText(const char* text, int x = 0, int y = 0)
    {
        MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
        object->GetTextFlow().ReplaceSelection(text);
        object->UpdateSize(nullptr);
        Place(MJAutoInterface2<ZANObject>(object), x, y);
        return object;
    }
    MJAutoInterface2<MJATextItemStyle> Defaults() { return ZANTextOptions::Get()->GetItemStyle(); }
    // The stage edits the instance of the object in place (the last one
    // placed unless given); the tool that does it.
    ZANTextEditInPlaceToolBase* EditInPlace(ZANObject& object,
                                            MJAutoInterface2<ZANObjectInstance> instance = {})
    {
        MJAutoPtr2<ZANObjectEditInPlaceTool> made;
        object.GetEditInPlaceTool(made, instance ? instance : LastInstance(), &m_stage);
        m_stage.EditInPlace(made);
        return dynamic_cast<ZANTextEditInPlaceToolBase*>(m_stage.GetViewTool());
    }
    // The registered nodes: resize handle positions, then -1 for the text
    // node, in order.
    static std::vector<int> Nodes(ZANTextEditInPlaceToolBase& tool)
    {
        std::vector<int> nodes;
        MJVENodePosition position = tool.GetNodeHeadPosition();
        while (position != nullptr)
        {
            MJAutoInterface2<MJVENode> node = tool.GetNextNode(position);
            if (auto* handle = dynamic_cast<ZANResizeNode*>(node.Get()))
                nodes.push_back(handle->GetNodePosition());
            else if (dynamic_cast<ZANTextEditNode*>(node.Get()))
                nodes.push_back(-1);
        }
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    }

    MJUIFakeStatusBar m_bar;
    Stage m_stage;
};
} // namespace ZANTextEditingTest
