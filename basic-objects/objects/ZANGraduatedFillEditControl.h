#pragma once
// The property page of a graduated fill: its colour stops in a gradient
// editor, linear or radial, the angle of a linear fill and the size, beside
// a preview. Each completed change (a stop let go, a type chosen, the dial
// let go, a size box left) is one undoable "Change Graduated Fill" step;
// what moves on the way shows only in the preview.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/ZANObjectPropertyPage.h"
#include "controls/MJColourGradient.h"

class MJAngleControl2;
class MJColourGradientChild;
class ZANGraduatedFillObject;
class ZANGraduatedFillPreviewCtrl;

class ZANGraduatedFillEditControl : public ZANObjectPropertyPage
{
public:
    // The page's template, controls and button pictures, in the plug-in's module.
    static constexpr unsigned ms_template_id = 134;
    static constexpr unsigned ms_radial_id = 1068;
    static constexpr unsigned ms_linear_id = 1069;
    static constexpr unsigned ms_angle_id = 1072;
    static constexpr unsigned ms_preview_id = 1078;
    static constexpr unsigned ms_width_label_id = 2002;
    static constexpr unsigned ms_width_id = 2003;
    static constexpr unsigned ms_height_label_id = 2004;
    static constexpr unsigned ms_height_id = 2005;
    static constexpr unsigned ms_gradient_id = 2034;
    static constexpr unsigned ms_radial_bitmap_id = 160;
    static constexpr unsigned ms_linear_bitmap_id = 161;

    ZANGraduatedFillEditControl();
    ZANGraduatedFillEditControl(const ZANGraduatedFillEditControl&) = delete;
    ZANGraduatedFillEditControl& operator=(const ZANGraduatedFillEditControl&) = delete;
    ~ZANGraduatedFillEditControl() override;

    // The fill the page edits (the previous one is let go); the page shows
    // it when its window is there.
    void SetObject(ZANGraduatedFillObject* object);
    ZANGraduatedFillObject* GetObjectA() const { return m_object.Get(); }

    // Any change of the file may be an undo of the fill: shown again.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    MJColourGradientChild* GetGradientControl() const { return m_gradient.get(); }
    MJAngleControl2* GetAngleControl() const { return m_angle.get(); }
    ZANGraduatedFillPreviewCtrl* GetPreview() const { return m_preview.get(); }

private:
    void OnInitPage() override;
    bool OnPageCommand(unsigned id, unsigned code) override;
    bool OnPageNotify(unsigned id, int code) override;
    void UpdateFromObject();
    void Apply();
    void UpdatePreview();
    int GetFillType() const;

    MJAutoInterface2<ZANGraduatedFillObject> m_object;
    // The gradient as the page last showed it from the fill: while the
    // gradient control still shows it, the fill's own stops are kept, also
    // those past the control's room.
    MJColourGradient m_shownGradient;
    std::unique_ptr<MJColourGradientChild> m_gradient;
    std::unique_ptr<MJAngleControl2> m_angle;
    std::unique_ptr<ZANGraduatedFillPreviewCtrl> m_preview;
};
