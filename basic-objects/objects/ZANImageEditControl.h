#pragma once
// The property page of an image: the file, the size and how the picture sits
// in its box, and the transparent colour with its tolerance, beside a
// preview of the picture as the page's values would show it. Every change
// the user makes is applied at once as one undoable "Change Image" step; the
// tolerance slider shows its value in the preview while the thumb moves and
// applies it when the thumb is let go.

#include <cstdint>
#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/objects/ZANObjectPropertyPage.h"

class MJImagePreviewControl2;
class ZANImageObject;

class ZANImageEditControl : public ZANObjectPropertyPage
{
public:
    // The page's template and controls, in the plug-in's module.
    static constexpr unsigned ms_template_id = 133;
    static constexpr unsigned ms_file_name_id = 1005;
    static constexpr unsigned ms_browse_id = 1006;
    static constexpr unsigned ms_original_size_id = 1007;
    static constexpr unsigned ms_use_transparent_id = 1017;
    static constexpr unsigned ms_auto_transparent_id = 1018;
    static constexpr unsigned ms_colour_id = 1019;
    static constexpr unsigned ms_tolerance_id = 1020;
    static constexpr unsigned ms_preview_id = 1021;
    static constexpr unsigned ms_tolerance_label_id = 1022;
    static constexpr unsigned ms_sizing_id = 1273;
    static constexpr unsigned ms_positioning_id = 1274;
    static constexpr unsigned ms_sizing_label_id = 2000;
    static constexpr unsigned ms_positioning_label_id = 2001;
    static constexpr unsigned ms_width_label_id = 2002;
    static constexpr unsigned ms_width_id = 2003;
    static constexpr unsigned ms_height_label_id = 2004;
    static constexpr unsigned ms_height_id = 2005;
    static constexpr unsigned ms_positioning_group_id = 2006;

    ZANImageEditControl();
    ZANImageEditControl(const ZANImageEditControl&) = delete;
    ZANImageEditControl& operator=(const ZANImageEditControl&) = delete;
    ~ZANImageEditControl() override;

    // The image the page edits (the previous one is let go); the page shows
    // it when its window is there.
    void SetObject(ZANImageObject* object);
    ZANImageObject* GetObjectA() const { return m_object.Get(); }

    // Any change of the file may be an undo of the image: shown again.
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // The picture the preview shows; empty when there is none to show.
    MJImagePreviewControl2* GetPreview() const { return m_preview.get(); }
    bool HasBuiltInTransparency() const { return m_builtInTransparency; }

private:
    void OnInitPage() override;
    bool OnPageCommand(unsigned id, unsigned code) override;
    bool OnPageScroll(MJWindowHandle scrollBar, unsigned code) override;
    void Browse();
    // The object's values into the controls.
    void UpdateFromObject();
    // The controls' values into the object, as one undoable step.
    void Apply();
    void CheckBuiltInTransparency();
    void UpdateControlStates();
    // Reloads the preview when the file or the transparency shown changed.
    void UpdatePreview();
    void LoadPreview();

    MJAutoInterface2<ZANImageObject> m_object;
    bool m_builtInTransparency = false;
    // What the preview was made from.
    MJString m_previewFile;
    bool m_previewTransparent = false;
    bool m_previewAutomatic = false;
    std::uint32_t m_previewColour = 0;
    int m_previewTolerance = 0;
    bool m_previewMade = false;
    std::unique_ptr<MJImagePreviewControl2> m_preview;
};
