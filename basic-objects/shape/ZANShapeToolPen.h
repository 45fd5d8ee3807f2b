#pragma once
// The free-hand pen: it samples the mouse path of one left drag and, when
// the button is released, fits cubic and straight segments through the
// samples into a new poly-curve (an open contour, without fill). Holding
// Control during the stroke keeps the pen for the next one; with Control
// held as the pen is chosen, the "Tool Properties" window opens, whose
// "Smoothing" page fits the last stroke again live, each change one
// undoable step.

#include <memory>

#include "basic-objects/shape/ZANShapeInterpolationSettings.h"
#include "basic-objects/shape/ZANShapeTool.h"
#include "basic-objects/shape/ZANShapeToolPenBase.h"
#include "geometry/MJPoint2D.h"
#include "script/MJArray.h"

class ZANShapeItemPolyCurve;
class ZANShapeToolProperties;

class ZANShapeToolPen : public ZANShapeToolPenBase, public ZANShapeTool
{
public:
    using PointArray = MJArray<MJGeometry::MJPoint2D, 20>;

    explicit ZANShapeToolPen(ZANShapeEditController* controller);
    ZANShapeToolPen(ZANTimeline* timeline, MJVEView* view);
    ~ZANShapeToolPen() override;

    // Takes the pen's settings from the shape options; opens the window
    // when Control is down.
    void Attach() override;
    // Stores the settings in the shape options, saves them and closes the
    // window.
    void Detach() override;
    // The stroke as it is drawn, its samples and the end points of the
    // fitted segments (red corners, green smooth joints).
    void DrawTool(MJVEDrawInfo& drawInfo) override;

    int GetTotalPropertyPages() override { return 1; }
    void CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int index) override;
    MJString GetPropertiesTitle() override { return "Pen Tool"; }
    // The three act only once a stroke was made: the stroke's item is
    // fitted again with the settings and replaced in place.
    void BeginPropertyChange() override;
    void UpdatePropertyChange() override;
    void EndPropertyChange() override;

    const ZANShapeInterpolationSettings& GetInterpolationSettings() const { return m_settings; }
    void SetInterpolationSettings(const ZANShapeInterpolationSettings& settings)
    {
        m_settings = settings;
    }

    PointArray& GetSamples() { return m_samples; }
    ZANShapeItemPolyCurve* GetCurveItem() const { return m_curveItem; }
    bool GetKeepTool() const { return m_keepTool; }
    PointArray& GetCornerAnchors() { return m_cornerAnchors; }
    PointArray& GetSmoothAnchors() { return m_smoothAnchors; }
    ZANShapeToolProperties* GetPropertiesWindow() const { return m_properties.get(); }

protected:
    // The middle of the samples' box, truncated to whole twips.
    void CalculateShapeObjectOffset() override;
    // A "Polyline" fitted through the samples (on the stage relative to the
    // new object's origin).
    void CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item) override;
    // No fill; the item keeps its own line.
    void SetShapeItemStyles(ZANShapeItem* item) override;
    // With the pen kept: the stroke is selected and the pen stays.
    void CreationFinished() override;
    void CreationCancelled() override;
    void StartDrag(const MJDrawPoint& twips, unsigned flags) override;
    void UpdateDrag(const MJDrawPoint& twips, unsigned flags) override;

private:
    void SetupSegementEndPoints();

    ZANShapeItemPolyCurve* m_curveItem = nullptr; // owned by its item list
    ZANShapeInterpolationSettings m_settings;
    PointArray m_samples;
    double m_minimumX = 0.0;
    double m_minimumY = 0.0;
    double m_maximumX = 0.0;
    double m_maximumY = 0.0;
    std::unique_ptr<ZANShapeToolProperties> m_properties;
    bool m_keepTool = false;
    PointArray m_cornerAnchors;
    PointArray m_smoothAnchors;
    ZANShapeItemPolyCurve* m_itemUnderChange = nullptr;
};
