// A plug-in for the host's tests. Built several times with different
// settings: ZAN_TEST_TAG names it in the log and is its main frame's
// application name, ZAN_TEST_CLASS numbers its main frame's class GUID,
// ZAN_TEST_PRIORITY is the main frame's priority, ZAN_TEST_THROW makes
// ZANRegister throw after registering, ZAN_TEST_UNREGISTER exports
// ZANUnregister.

#include <stdexcept>

#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/tests/plugins/ZANTestPlugInLog.h"

namespace
{
const MJOSGUID ms_class_GUID = {
    0x7E570000u + ZAN_TEST_CLASS, 0x5A4E, 0x4F00, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

class TestMainFrame : public IZANMainFrame, public MJReferenceClass2
{
public:
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new TestMainFrame());
    }

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    bool Initialise() override
    {
        ZANTestPlugInLog(ZAN_TEST_TAG, "initialise");
        return true;
    }
    MJAutoInterface2<IZANTimelineView> GetTimelineView(bool) override { return {}; }
    MJAutoInterface2<IZANFrameView> GetFrameView(bool) override { return {}; }
    MJAutoInterface2<IZANActionView> GetActionView(bool) override { return {}; }
    int GetTotalOpenFiles() override { return 0; }
    ZANFile& GetOpenFile(int) override { throw std::out_of_range("no file is open"); }
    MJString GetAppName() override { return ZAN_TEST_TAG; }
    std::uint32_t GetAppVersion() override { return 0x01000000; }
    MJString GetAppVersionString() override { return "1.0"; }
    void ShowHelp(ZANHelpId) override {}
};
} // namespace

extern "C" void ZANRegister()
{
    ZANTestPlugInLog(ZAN_TEST_TAG, "register");
    MJAutoInterface2<IMJUIComponentFactory> factory(
        new ZANComponentFactory(ms_class_GUID, ZANComponentManager::ms_main_frame_GUID,
                                ZAN_TEST_TAG, ZAN_TEST_PRIORITY, &TestMainFrame::Create));
    ZANGetEditorApp()->GetComponentManager()->RegisterComponent(factory);
    if (ZAN_TEST_THROW)
        throw std::runtime_error("registration failed");
}

#if ZAN_TEST_UNREGISTER
extern "C" void ZANUnregister()
{
    ZANTestPlugInLog(ZAN_TEST_TAG, "unregister");
}
#endif
