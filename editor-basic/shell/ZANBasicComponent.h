#pragma once
// What the basic editor's components share: their registration with the
// component manager, and the window of a component that has nothing to show
// yet, which fills itself with the colour of an empty window.

#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/host/ZANComponentFactory.h"
#include "platform/gui/MJTypedWnd.h"

class ZANComponentManager;

// Hands the manager a factory record with these values; nothing without a
// manager.
void ZANRegisterBasicComponent(MJAutoInterface2<ZANComponentManager> manager,
                               const MJOSGUID& classGUID, const MJOSGUID& categoryGUID,
                               const char* name, int priority,
                               ZANComponentFactory::CreateFunction create);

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
