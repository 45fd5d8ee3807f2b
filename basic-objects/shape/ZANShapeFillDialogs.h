#pragma once
// The fill dialogs of the fill drop-down: "Colour Gradient Fill" builds a
// linear or radial colour gradient, "Bitmap Fill" chooses a picture file,
// stretched or tiled. Both show the fill in a preview and keep 21 custom
// fills, taken from the "Shape Options" when made and stored back there
// when their window goes (after OK and Cancel alike). The caller runs one
// with a fill to start from and, on OK, takes GetFillStyle.

#include <memory>

#include "basic-objects/shape/ZANShapeFillPreviewControl.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeFillWellGridControl.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJBitmapRadioButton.h"
#include "controls/MJColourGradientChild.h"
#include "controls/MJDialogHelper.h"
#include "controls/MJFileEdit.h"
#include "platform/gui/MJDialog.h"

class ZANShapeFillDialog : public MJDialogWnd, public MJDialogHelper
{
public:
    static constexpr unsigned IdPreview = 1078;
    static constexpr unsigned IdCustomLabel = 3095;
    static constexpr unsigned IdCustomFills = 3086;
    static constexpr unsigned IdAddCustom = 2037;
    static constexpr int ms_total_custom = 21;
    static constexpr const char* ms_no_slot_text =
        "There was no unused (i.e. white) custom fill slot found.\nRight click on the custom "
        "fill you wish to overwrite and then click 'Add Custom' again";

    ~ZANShapeFillDialog() override;

    // The fill being edited: what the preview shows, the result after OK.
    const ZANShapeFillStyle& GetFillStyle() const { return m_fill; }
    ZANShapeFillWellGridControl& GetCustomFills() { return m_customFills; }
    ZANShapeFillPreviewControl& GetPreview() { return m_preview; }

    // A free custom slot: opaque white throughout.
    static ZANShapeFillStyle DefaultFill();

    // The current fill into the selected custom well, else the first free
    // one; false (after the message) when none is free.
    bool AddCustom();
    // The selected custom fill becomes the current one (an undefined fill
    // when none is selected), shown in the controls and read back from them.
    void TakeCustomFill();

    // The controls show the current fill.
    virtual void ControlsFromFill() = 0;
    // The current fill is read from the controls and previewed.
    virtual void FillFromControls() = 0;

protected:
    // The custom fills from the options' gradient (or bitmap) presets.
    ZANShapeFillDialog(unsigned templateId, bool gradientPresets, MJWnd* parent);

    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    void OnDestroy() override;

    // A control of the dialog's own in the place of the template's
    // placeholder of that id (which goes); empty when there is none.
    MJDrawRect TakePlaceholder(unsigned id);
    // The preview shows the current fill now.
    void ShowFill();

    ZANShapeFillStyle m_fill{false};

private:
    void StoreCustomFills();

    bool m_gradientPresets;
    bool m_stored = false;
    ZANShapeFillPreviewControl m_preview;
    ZANShapeFillWellGridControl m_customFills;
};

class ZANShapeFillGraduatedDialog : public ZANShapeFillDialog
{
public:
    static constexpr unsigned TemplateId = 2012;
    static constexpr unsigned IdGradient = 3115;
    static constexpr unsigned IdLinear = 1069;
    static constexpr unsigned IdRadial = 1068;
    static constexpr unsigned IdAngle = 1072;

    explicit ZANShapeFillGraduatedDialog(const ZANShapeFillStyle& fill, MJWnd* parent = nullptr);
    ~ZANShapeFillGraduatedDialog() override;

    // What the dialog starts with for a fill: a solid as itself to its
    // inverse, a gradient as it is, anything else blue to red.
    static ZANShapeFillStyle StartFill(const ZANShapeFillStyle& fill);
    // The angle control's value for a linear gradient's parameter, and back.
    static int AngleFromParameter(int parameter) { return (parameter + 90) % 360; }
    static int ParameterFromAngle(int angle) { return (angle + 270) % 360; }

    void ControlsFromFill() override;
    void FillFromControls() override;

    MJColourGradientChild& GetGradientControl() { return m_gradient; }
    MJAngleControl2& GetAngleControl() { return m_angle; }
    // 0 linear, 1 radial.
    int GetShapeValue() const { return m_shape; }
    // Checks the radio button of that value, as a click does.
    void ChooseShape(int shape);

protected:
    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    void ReadShape();
    void EnableAngle();

    MJColourGradientChild m_gradient;
    MJBitmapRadioButton m_linear;
    MJBitmapRadioButton m_radial;
    MJAngleControl2 m_angle{81, 1};
    int m_shape = 0;
};

class ZANShapeFillBitmapDialog : public ZANShapeFillDialog
{
public:
    static constexpr unsigned TemplateId = 2013;
    static constexpr unsigned IdFileName = 1005;
    static constexpr unsigned IdBrowse = 1006;
    static constexpr unsigned IdStretch = 2039;
    static constexpr unsigned IdTile = 2040;

    explicit ZANShapeFillBitmapDialog(const ZANShapeFillStyle& fill, MJWnd* parent = nullptr);
    ~ZANShapeFillBitmapDialog() override;

    // A bitmap fill as it is; anything else the default (white) fill.
    static ZANShapeFillStyle StartFill(const ZANShapeFillStyle& fill);

    void ControlsFromFill() override;
    void FillFromControls() override;

    MJFileEdit& GetFileEdit() { return m_file; }
    // The file dialog, starting at the edit's name.
    void Browse();

protected:
    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;

private:
    MJFileEdit m_file;
};
