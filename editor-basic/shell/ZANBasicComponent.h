#pragma once
// What the basic editor's components share: their registration with the
// component manager, and the window of a component that has nothing to show
// yet, which fills itself with the colour of an empty window.

#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/base/IMJUIComponent.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "platform/gui/MJTypedWnd.h"

class ZANComponentManager;

// Hands the manager a factory record with these values; nothing without a
// manager.
void ZANRegisterBasicComponent(MJAutoInterface2<ZANComponentManager> manager,
                               const MJOSGUID& classGUID, const MJOSGUID& categoryGUID,
                               const char* name, int priority,
                               ZANComponentFactory::CreateFunction create);

// What a windowed view of the basic editor declares alike, from the view's
// ms_class_GUID (also its factory's), ms_component_name and static Create: its
// registration in the category at priority 100, and the component calls that
// answer from its GUID and its own window.
template <typename View, const MJOSGUID& Category>
class ZANBasicViewComponent : public virtual IMJUIWindowedComponent
{
public:
    static constexpr int ms_priority = 100;

    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
    {
        ZANRegisterBasicComponent(manager, View::ms_class_GUID, Category, View::ms_component_name,
                                  ms_priority, &View::Create);
    }

    const MJOSGUID& GetComponentGUID() const override { return View::ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    MJWnd* GetWindow() override { return static_cast<View*>(this); }
};

// A child window painted in RGB(255, 128, 128) all over.
class ZANBasicEmptyWnd : public MJTypedWnd
{
public:
    ZANBasicEmptyWnd() = default;
    ZANBasicEmptyWnd(const ZANBasicEmptyWnd&) = delete;
    ZANBasicEmptyWnd& operator=(const ZANBasicEmptyWnd&) = delete;
    ~ZANBasicEmptyWnd() override;

    static constexpr MJColour ms_empty_colour = MJRGB(255, 128, 128);

    // As a child of parent filling rect, with that control id.
    bool CreateEmpty(const MJDrawRect& rect, MJWnd* parent, unsigned id);

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(MJDC& dc) override;
};

// A windowed component of the interface whose window is empty: the views
// whose content later work fills in.
template <typename Interface>
class ZANBasicEmptyComponent : public Interface, public MJReferenceClass2
{
public:
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id) override
    {
        return m_window.CreateEmpty(rect, parent, id);
    }
    MJWnd* GetWindow() override { return &m_window; }

protected:
    ZANBasicEmptyWnd m_window;
};
