#pragma once
// The edition's object chooser: "Choose Object" offers "Default object",
// "None" or one definition of the movie from a tree grouped by object type,
// with a preview of what is chosen, and makes a new image from a file on the
// spot as its own undoable step of the movie.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJImageList.h"
#include "platform/gui/MJDialog.h"

#include <functional>
#include <memory>
#include <vector>

class MJTreeCtrl;
class ZANComponentManager;
class ZANObjectPreviewWnd;

class HLXObjectChooserDialog : public MJDialogWnd,
                               public IZANObjectChooser,
                               public MJReferenceClass2
{
public:
    static const MJOSGUID ms_class_GUID;
    static constexpr const char* ms_component_name = "Ondrel Object Chooser";
    static constexpr int ms_priority = 100;

    static constexpr unsigned ms_template_id = 12004;
    static constexpr unsigned ms_none_id = 12005;
    static constexpr unsigned ms_default_id = 12006;
    static constexpr unsigned ms_use_object_id = 12007;
    static constexpr unsigned ms_tree_id = 12008;
    static constexpr unsigned ms_preview_id = 12009;
    static constexpr unsigned ms_new_image_id = 12010;

    HLXObjectChooserDialog();
    ~HLXObjectChooserDialog() override;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    void SetChooserInfo(const ZANObjectChooserInfo& info) override;
    bool ChooseObject(ZANObjectChooserResult& result) override;

    // While the dialog runs.
    MJTreeCtrl* GetTree() const;
    ZANObjectPreviewWnd* GetPreview() const { return m_preview.get(); }
    int GetChoice() const { return m_choice; }
    MJAutoInterface2<ZANObject> GetChosenObject() const { return m_object; }
    std::intptr_t WindowProc(MJMessage& msg) override;
    // Runs once the dialog shows; a test answers it here.
    void SetOnShown(std::function<void(HLXObjectChooserDialog&)> shown)
    {
        m_onShown = std::move(shown);
    }
    // "Use New Image".
    void UseNewImage();

protected:
    bool OnInitDialog() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;
    void OnDestroy() override;

private:
    void FillTree();
    void AddDefinition(const MJAutoInterface2<ZANObject>& definition);
    void ReadChoice();
    void UpdatePreview();

    ZANObjectChooserInfo m_info;
    int m_choice = ZANObjectChooserResult::ChoiceNone;
    MJAutoInterface2<ZANObject> m_object;
    int m_radio = 1;
    bool m_initialised = false;
    MJImageList m_images;
    std::unique_ptr<ZANObjectPreviewWnd> m_preview;
    // The definitions the tree lists, its items' data pointing into it.
    std::vector<MJAutoInterface2<ZANObject>> m_listed;
    std::function<void(HLXObjectChooserDialog&)> m_onShown;
};
