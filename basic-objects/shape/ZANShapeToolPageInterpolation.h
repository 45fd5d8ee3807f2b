#pragma once
// "Smoothing": the free-hand fitting settings of the morph tool or of the
// pen. Every change goes through the tool's property change, so that the
// tool fits its last result again at once; a whole drag of a slider's thumb
// is one change, begun at its first step and ended when the drag ends.

#include "basic-objects/shape/ZANShapeInterpolationSettings.h"
#include "basic-objects/shape/ZANShapeToolPropertyPage.h"
#include "controls/MJDialogHelper.h"

class ZANShapeTool;
class ZANShapeToolMorph;

class ZANShapeToolPageInterpolation : public ZANShapeToolPropertyPage, public MJDialogHelper
{
public:
    static constexpr unsigned ms_template_id = 2008;
    static constexpr unsigned ms_method_id = 2020;
    static constexpr unsigned ms_smoothness_id = 2021;
    static constexpr unsigned ms_line_detection_id = 2022;
    static constexpr unsigned ms_corner_detection_id = 2023;
    static constexpr unsigned ms_prefilter_id = 2024;
    static constexpr unsigned ms_depth_limit_id = 2025;
    static constexpr unsigned ms_smart_split_id = 2026;
    static constexpr unsigned ms_error_metric_id = 2027;

    explicit ZANShapeToolPageInterpolation(ZANShapeToolMorph* tool);
    // Any tool with the record of its settings that the page edits.
    ZANShapeToolPageInterpolation(ZANShapeTool* tool, ZANShapeInterpolationSettings* settings);
    ~ZANShapeToolPageInterpolation() override;

    MJString GetPageTitle() override { return "Smoothing"; }
    // The settings the page edits: the tool's, or the defaults without one.
    ZANShapeInterpolationSettings GetSettings() const;
    bool IsChangeStarted() const { return m_changeStarted; }

protected:
    bool OnInitDialog() override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;

private:
    // Reads every control into the tool's settings and has the tool apply
    // them; continuing: part of a change already begun, ending: the last part.
    void ApplyChange(bool continuing, bool ending);

    ZANShapeTool* m_tool;
    // The tool's own record; null without a tool.
    ZANShapeInterpolationSettings* m_settings;
    bool m_changeStarted = false;
    bool m_initialising = false;
};
