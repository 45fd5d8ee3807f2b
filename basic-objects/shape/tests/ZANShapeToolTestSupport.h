#pragma once
// What the drawing tools' tests share: a project with a stage view over its
// first timeline (one view pixel per twip unless a case changes it), the
// "Shape Options" with their current styles, a status bar, and a shape
// editor over a shape of the project whose canvas is that same view and
// whose shape transformation a case may set.

#include <memory>
#include <string>

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/vector/tests/ZANTestFrameView.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "ui/MJUIManager.h"
#include "ui/testing/MJUITestSupport.h"

namespace ZANShapeToolTest
{
// A stage that counts what its tools ask of it.
class Stage : public MJVETest::TestFrameView
{
public:
    void SetDefaultViewTool() override { ++m_defaultTools; }
    void ViewRedrawRect(const MJDrawRect& rect) override
    {
        ++m_redraws;
        MJVETest::TestFrameView::ViewRedrawRect(rect);
    }
    int m_defaultTools = 0;
    int m_redraws = 0;
};

// A shape editor whose canvas is the stage view.
class Editor : public ZANShapeEditController
{
public:
    MJVEView* GetShapeView() override { return m_view; }
    ZANShapeObject* GetShapeObject() override { return m_shape; }
    const MJGeometry::MJTransformation2D& GetShapeTransformation() override
    {
        return m_transformation;
    }

    MJVEView* m_view = nullptr;
    ZANShapeObject* m_shape = nullptr;
    MJGeometry::MJTransformation2D m_transformation;
};

class Fixture : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        m_stage.m_timeline = m_timeline;
        m_stage.m_canvas.m_display = MJVEDisplayInfo{0, 0, 10000};
        if (MJUIManager::GetManager() == nullptr)
            m_manager = std::make_unique<MJUIManager>();
        MJUIManager::GetManager()->SetStatusBar(&m_bar);
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        m_editor.m_view = &m_stage;
        m_editor.m_shape = m_shape.Get();
    }
    void TearDown() override
    {
        for (unsigned key : {MJVK::Control, MJVK::Menu, MJVK::Shift})
            MJInput::KeyUp(key);
        // The editor's tool goes while the shape is still there.
        MJAutoPtr2<MJVETool> none;
        m_editor.SetShapeTool(none);
        m_editor.m_shape = nullptr;
        MJUIManager::GetManager()->SetStatusBar(nullptr);
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
        m_bar.DetachOwner();
        ZANBasicObjectsTest::TearDown();
        m_manager.reset();
    }

    void SetGrid(bool snap, int size)
    {
        MJVEGridSettings grid;
        grid.SetSnapEnabled(snap);
        grid.SetSquareGridSize(size);
        m_stage.SetGridSettings(grid);
    }
    void Hold(unsigned key, bool down) { down ? MJInput::KeyDown(key) : MJInput::KeyUp(key); }

    ZANUndoList& Undo() { return m_file->GetUndoList(); }
    std::string LastUndoText()
    {
        const int index = Undo().GetCurrentCommandIndex() - 1;
        return static_cast<const char*>(Undo().GetCommandDescription(index));
    }
    ZANShapeItemList& Root() { return *m_shape->GetItemList(); }
    // The project's first object, as a shape (null when it is none).
    ZANShapeObject* FirstShape()
    {
        return dynamic_cast<ZANShapeObject*>(m_file->GetObjectA(0).Get());
    }
    MJAutoInterface2<ZANObjectInstance> LastInstance()
    {
        return m_timeline->GetObjectInstance(m_timeline->GetTotalObjectInstances() - 1);
    }
    // The instance's placement translation at frame 0.
    static MJGeometry::MJPoint2D Where(const MJAutoInterface2<ZANObjectInstance>& instance)
    {
        MJAutoInterface2<const ZANPlacement> placement = instance->FindPreviousPlacement(0);
        return placement->GetTransformation2D().Transform(MJGeometry::MJPoint2D(0, 0));
    }
    // The contour's points as "kind:x,y kind:x,y ...".
    static std::string Points(const ZANShapeItemPolyCurve& curve, int contour = 0)
    {
        std::string text;
        for (int i = 0; i < curve.GetTotalPoints(contour); ++i)
        {
            const ZANShapeItemPolyCurve::Point& p = curve.GetPoint(contour, i);
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%s%d:%g,%g", text.empty() ? "" : " ", p.type, p.x,
                          p.y);
            text += buffer;
        }
        return text;
    }

    std::unique_ptr<MJUIManager> m_manager;
    Stage m_stage;
    Editor m_editor;
    MJUIFakeStatusBar m_bar;
    MJAutoInterface2<ZANShapeObject> m_shape;
};
} // namespace ZANShapeToolTest
