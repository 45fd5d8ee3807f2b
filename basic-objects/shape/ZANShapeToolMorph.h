#pragma once
// The morph brush of the shape editor: it traces every selected poly-curve
// into dense samples, moves the samples within the brush's circle as a
// mouse button drags (left pinches towards the drag line, middle drags
// along, right smooths), and on release fits new segments through what
// moved, as one "Morph shape" command. A change of the "Smoothing" settings
// right after a morph fits the moved samples again from the curves as they
// were before it, replacing the morph's result in the same step of undo.
//
// Brush positions are twips of the view, unsnapped; every press starts from
// freshly traced curves.

#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeInterpolationSettings.h"
#include "basic-objects/shape/ZANShapeMorphSettings.h"
#include "basic-objects/shape/ZANShapeTool.h"
#include "editor-core/vector/MJVETool.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"
#include "ui/MJUIStatusBar.h"

class ZANShapeEditController;
class ZANShapeItemPolyCurve;
class ZANShapePolyCurveTracer;
class ZANShapeToolProperties;

namespace MJEditor
{
class MJUndoList;
}

namespace MJEditor
{
class MJCommand;
}

class ZANShapeToolMorph : public MJVETool, public ZANShapeTool, public MJUIStatusBarOwner
{
public:
    enum Operation : int
    {
        OperationDrag = 0,
        OperationPinch = 1,
        OperationSmooth = 2,
    };

    explicit ZANShapeToolMorph(ZANShapeEditController* controller);
    ZANShapeToolMorph(const ZANShapeToolMorph&) = delete;
    ZANShapeToolMorph& operator=(const ZANShapeToolMorph&) = delete;
    ~ZANShapeToolMorph() override;

    // Any change of the document or the selection traces the selected
    // curves again, unless the tool made the change itself.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    MJVEView* GetView() const override;
    // Loads both settings from the shape options, traces the selected
    // curves and opens the "Tool Properties" window.
    void Attach() override;
    // Stores both settings in the shape options, saves them and closes the
    // window.
    void Detach() override;
    void DisplayInfoUpdate() override;
    void DrawTool(MJVEDrawInfo& drawInfo) override;

    void LeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelLeftDrag() override;
    void MiddleMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void MiddleMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelMiddleDrag() override;
    void RightMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelRightDrag() override;
    // The circle follows the mouse when it always shows.
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;

    // "Smoothing" (index 1) and "Morphing" (any other).
    int GetTotalPropertyPages() override { return 2; }
    void CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int index) override;
    MJString GetPropertiesTitle() override { return "Morph Tool"; }
    // These three act only right after a morph.
    void BeginPropertyChange() override;
    void UpdatePropertyChange() override;
    void EndPropertyChange() override;

    void StatusBarAttach(MJUIStatusBar*) override {}
    void StatusBarDetach(MJUIStatusBar*) override {}
    void UpdateStatusBar() override {}

    ZANShapeInterpolationSettings& GetInterpolationSettings() { return m_interpolation; }
    const ZANShapeMorphSettings& GetMorphSettings() const { return m_morph; }
    void SetMorphSettings(const ZANShapeMorphSettings& settings) { m_morph = settings; }
    // Traces every selected curve again with the step length, dropping what
    // the brush moved.
    void Retrace();

    int GetTotalRecords() const { return static_cast<int>(m_records.size()); }
    // Null for a selected item that is no poly-curve.
    ZANShapePolyCurveTracer* GetTracer(int index) const { return m_records[index].tracer.get(); }
    const std::vector<MJGeometry::MJPoint2D>& GetCornerAnchors() const { return m_cornerAnchors; }
    const std::vector<MJGeometry::MJPoint2D>& GetSmoothAnchors() const { return m_smoothAnchors; }
    const MJGeometry::MJPoint2D& GetBrushCentre() const { return m_brushCentre; }
    bool IsButtonDown() const { return m_buttonDown; }
    bool IsMorphed() const { return m_morphed; }
    ZANShapeToolProperties* GetPropertiesWindow() const { return m_properties.get(); }

private:
    struct Record
    {
        ZANShapeItemPolyCurve* item = nullptr;
        std::unique_ptr<ZANShapePolyCurveTracer> tracer;
        // From the item's coordinates to view pixels.
        MJGeometry::MJTransformation2D transformation;
    };

    void RebuildTracers();
    void UpdateTransformations();
    void CollectAnchors();
    void Redraw();
    MJGeometry::MJPoint2D ViewToTwips(const MJDrawPoint& view) const;
    MJDrawPoint TwipsToView(const MJGeometry::MJPoint2D& twips) const;

    void ButtonDown(const MJDrawPoint& point);
    void ButtonClick();
    void BeginDrag(const MJDrawPoint& point);
    void UpdateDrag(int operation, const MJDrawPoint& point);
    void EndDrag();
    void CancelDrag();
    // Moves the samples from brush centre a to b (twips).
    void ApplyOperation(int operation, const MJGeometry::MJPoint2D& a,
                        const MJGeometry::MJPoint2D& b);
    void CommitMorph();
    MJEditor::MJUndoList* GetUndoList() const;

    ZANShapeEditController* m_controller;
    std::vector<Record> m_records;
    MJGeometry::MJPoint2D m_brushCentre;
    bool m_buttonDown = false;
    bool m_morphed = false;
    MJEditor::MJCommand* m_command = nullptr;
    std::vector<MJGeometry::MJPoint2D> m_cornerAnchors;
    std::vector<MJGeometry::MJPoint2D> m_smoothAnchors;
    bool m_busy = false;
    int m_leftOperation = OperationPinch;
    int m_middleOperation = OperationDrag;
    int m_rightOperation = OperationSmooth;
    ZANShapeInterpolationSettings m_interpolation;
    ZANShapeMorphSettings m_morph;
    std::unique_ptr<ZANShapeToolProperties> m_properties;
};
