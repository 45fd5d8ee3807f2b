#pragma once
// The panel of a shape definition: the shape item view, with the item tree
// and a divider at its left while "Show Tree View" is on. It forwards the
// document's hints and the UI notifications to the view, and keeps the tree
// in step with the shape's items and item selection.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/shape/ZANShapeItemTreeCtrl.h"
#include "basic-objects/shape/ZANShapeItemView.h"
#include "basic/MJUpdateHint.h"
#include "controls/MJDividerControl.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "platform/gui/MJTypedWnd.h"
#include "ui/MJUINotificationTarget.h"

class ZANShapeObject;

class ZANShapeEditControl : public MJTypedWnd,
                            public ZANObjectEditControl,
                            public MJUINotificationTarget
{
public:
    static constexpr unsigned ViewId = 12;
    static constexpr unsigned DividerId = 13;
    static constexpr unsigned TreeId = 14;
    static constexpr int DividerWidth = 4;

    ZANShapeEditControl();
    ZANShapeEditControl(const ZANShapeEditControl&) = delete;
    ZANShapeEditControl& operator=(const ZANShapeEditControl&) = delete;
    ~ZANShapeEditControl() override;

    // ZANObjectEditControl
    bool Create(MJWnd* parent, const MJDrawRect& rect) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override { return this; }
    void Update(const MJEditor::MJUpdateHintList& hints) override;

    // The shape edited; one edited before is let go first.
    void SetShapeObject(ZANShapeObject* shape);
    void DetachShapeObject();
    ZANShapeObject* GetShapeObject() const { return m_shape.Get(); }

    // Nested: only the outermost pair locks and unlocks the view.
    int LockUpdates();
    void UnlockUpdates();

    // The view's commands, then "Show Tree View".
    bool ProcessUINotification(MJUIEventNotification* notification) override;

    ZANShapeItemView& GetView() { return m_view; }
    ZANShapeItemTreeCtrl& GetTree() { return m_tree; }
    bool IsTreeShown() const { return m_treeShown; }
    int GetTreeWidth() const { return m_treeWidth; }
    void ToggleTree();

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override;

private:
    // Hears the item selection, which the document's hints do not carry.
    class SelectionObserver : public MJEditor::MJEditUpdateTarget
    {
    public:
        explicit SelectionObserver(ZANShapeEditControl& control) : m_control(control) {}
        void Update(const MJEditor::MJUpdateHintList& hints) override;

    private:
        ZANShapeEditControl& m_control;
    };

    using MapEntry = MJUIEventMapEntry<ZANShapeEditControl>;
    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;
    void OnShowTreeViewCommand(MJUIElement* element);
    void OnShowTreeViewUpdate(MJUIElement* element);

    void Layout();
    void RebuildTreeIfShown();

    MJAutoInterface2<ZANShapeObject> m_shape;
    ZANShapeItemTreeCtrl m_tree;
    ZANShapeItemView m_view;
    MJDividerControl m_divider;
    SelectionObserver m_observer{*this};
    bool m_treeShown = false;
    int m_treeWidth = 100;
    int m_lockCount = 0;
};
