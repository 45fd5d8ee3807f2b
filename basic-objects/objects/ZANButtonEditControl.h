#pragma once
// The panel of a button definition: a row of state tabs (Normal, Over,
// Down, and Mask while the automatic mask is off), an "Auto Mask" box, and
// below them the stage and timeline of the state being edited. The stage's
// context menu gets a "Copy To" submenu whose commands copy the selected
// instances into another state as one undoable step.

#include <memory>

#include "basic-objects/objects/ZANNestedTimelineEditControl.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJDragTabCtrl.h"
#include "platform/controls/MJButton.h"
#include "platform/draw/MJFont.h"
#include "ui/MJUIElementSource.h"

class MJUIElement;
class ZANButtonObject;

// The "Copy To" commands (1 to 4, one per state) and their menu (5).
class ZANButtonUIElementSource : public MJUIElementSource
{
public:
    static const MJOSGUID ms_guid;
    enum : int
    {
        CopyToNormalId = 1,
        CopyToOverId = 2,
        CopyToDownId = 3,
        CopyToMaskId = 4,
        CopyToMenuId = 5
    };

    ZANButtonUIElementSource();
    // Hands a source to the UI manager, once, when there is a manager.
    static void Register();
};

class ZANButtonEditControl : public ZANNestedTimelineEditControl,
                             public MJEditor::MJEditUpdateTarget
{
public:
    using MapEntry = MJUIEventMapEntry<ZANButtonEditControl>;

    static constexpr unsigned ms_view_id = 11;
    static constexpr unsigned ms_tabs_id = 12;
    static constexpr unsigned ms_auto_mask_id = 13;
    static constexpr int ms_tabs_height = 27;

    ZANButtonEditControl();
    ~ZANButtonEditControl() override;

    // The file's hints, and the state selection's (command type 6).
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    void SetButton(ZANButtonObject* button);
    void Detach();
    ZANButtonObject* GetButton() const { return m_button; }
    MJDragTabCtrl& GetTabs() { return m_tabs; }
    MJButton& GetAutoMaskBox() { return m_autoMaskBox; }

    bool ProcessUINotification(MJUIEventNotification* notification) override;

    void OnContextMenuPopup(MJUIElement* element);
    void OnCopyToCommand(MJUIElement* element);
    void OnCopyToUpdate(MJUIElement* element);
    // The copy into the state, as one "Copy Objects To" step; false when it
    // would copy nothing.
    bool CanCopyTo(int state) const;
    bool CopyTo(int state);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    // The check box and the Mask tab follow the automatic mask.
    void SyncProperties();
    void ChangeAutoMask();
    void AttachView();

    ZANButtonObject* m_button = nullptr; // not counted
    MJDragTabCtrl m_tabs;
    MJButton m_autoMaskBox;
    MJFont m_font;
};
