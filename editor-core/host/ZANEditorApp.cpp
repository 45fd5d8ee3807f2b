#include "editor-core/host/ZANEditorApp.h"

#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/base/ZANEditorModule.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/MJOSScratchFolder.h"

namespace
{
// The caption of the editor's own boxes: the program's title.
std::string ApplicationTitle()
{
    return static_cast<const char*>(MJUIApp::GetProgramTitle());
}

// Tells the user which plug-ins threw while they registered, once.
void ReportRegistrationFailures(ZANPlugInList* plugIns, MJWnd* owner)
{
    if (!plugIns)
        return;
    const std::vector<MJString> failures = plugIns->TakeRegistrationFailures();
    if (failures.empty())
        return;
    std::string text = "Plug-in registration failed:";
    for (const MJString& failure : failures)
        text += "\n" + std::string(static_cast<const char*>(failure));
    MJDialogService::MessageBox(owner, text, ApplicationTitle(), MJMB::OK | MJMB::IconExclamation);
}
} // namespace

ZANEditorApp::ZANEditorApp() = default;

ZANEditorApp::~ZANEditorApp()
{
    m_optionsManager.reset();
    m_effectManager.reset();
    m_actionManager.reset();
    m_objectManager.reset();
    m_resourceManager.reset();
    m_mainFrame = nullptr;
    m_componentManager = nullptr;
    m_plugInList.reset();
}

bool ZANEditorApp::InitInstance()
{
    if (!MJUIApp::InitInstance())
        return false;
    // What a killed run was publishing through is of no use to anyone.
    MJOSScratchFolder::RemoveAbandoned();
    InitialiseHostServices();

    // Plug-ins register after the built-in types and components, so theirs
    // follow the core's in every registry.
    LoadPlugIns();

    m_mainFrame = m_componentManager->CreateMainFrameView();
    if (!m_mainFrame)
    {
        // What may be the reason first.
        ReportRegistrationFailures(m_plugInList.get(), GetMainWnd());
        MJDialogService::MessageBox(GetMainWnd(), "No main frame type found - Program Terminating",
                                    ApplicationTitle(), MJMB::OK | MJMB::IconStop);
        return false;
    }
    return m_mainFrame->Initialise();
}

void ZANEditorApp::InitialiseHostServices()
{
    m_resourceManager = std::make_unique<ZANResourceManager>();
    m_componentManager.Attach(new ZANComponentManager());
    m_objectManager = std::make_unique<MJRegisteredObjectManager<ZANObject, ZANObjectInfo>>();
    m_actionManager = std::make_unique<MJRegisteredObjectManager<ZANAction, ZANActionInfo>>();
    m_effectManager = std::make_unique<MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>>();
    // The core's own effects come first, Hold before Hide.
    ZANHoldEffect::RegisterEffectType(*m_effectManager);
    ZANHideEffect::RegisterEffectType(*m_effectManager);
    // Empty until the main frame's start-up creates and reads the option sets.
    m_optionsManager = std::make_unique<ZANOptionsManager>();
    ZANCoreOptions::RegisterObjectType(m_componentManager);
}

void ZANEditorApp::LoadPlugIns()
{
    m_plugInList = std::make_unique<ZANPlugInList>(m_plugInFolder);
    m_plugInList->LoadPlugIns();
}

int ZANEditorApp::ExitInstance()
{
    m_mainFrame = nullptr;
    // What the editor still offers on the clipboard is rendered now, while
    // the plug-ins whose items it holds are still registered.
    MJDataSource::FlushClipboard();
    if (m_plugInList)
        m_plugInList->UnregisterPlugIns();
    // The action and effect registries and the component manager stay until
    // the application object goes.
    m_optionsManager.reset();
    m_objectManager.reset();
    m_resourceManager.reset();
    m_plugInList.reset();
    return MJUIApp::ExitInstance();
}

bool ZANEditorApp::OnIdle(long count)
{
    // Once the editor is up, over its window.
    ReportRegistrationFailures(m_plugInList.get(), GetMainWnd());
    if (MJUIApp::OnIdle(count))
        return true;
    // One cached resource per idle pause; the cache starts a new pass over
    // its resources at most once a second.
    if (m_resourceManager)
        m_resourceManager->Scan();
    return false;
}

void ZANEditorApp::UnknownException()
{
    MJDialogService::MessageBox(
        GetMainWnd(),
        static_cast<const char*>(MJString(&ZANGetEditorModule(), ZANStringUnknownError)),
        ApplicationTitle(), MJMB::OK);
}

bool ZANEditorApp::AllowAccelerator()
{
    if (!m_mainFrame)
        return true;
    int total = m_mainFrame->GetTotalOpenFiles();
    for (int index = 0; index < total; ++index)
    {
        if (m_mainFrame->GetOpenFile(index).GetUndoList().IsCommandInProgess())
            return false;
    }
    return true;
}

MJAutoInterface2<IZANMainFrame> ZANEditorApp::GetMainFrame()
{
    return m_mainFrame;
}

MJAutoInterface2<ZANComponentManager> ZANEditorApp::GetComponentManager()
{
    return m_componentManager;
}

MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& ZANEditorApp::GetObjectManager()
{
    return *m_objectManager;
}

MJRegisteredObjectManager<ZANAction, ZANActionInfo>& ZANEditorApp::GetActionManager()
{
    return *m_actionManager;
}

MJRegisteredObjectManager<ZANEffect, ZANEffectInfo>& ZANEditorApp::GetEffectManager()
{
    return *m_effectManager;
}

ZANOptionsManager& ZANEditorApp::GetOptionsManager()
{
    return *m_optionsManager;
}

ZANResourceManager& ZANEditorApp::GetResourceManager()
{
    return *m_resourceManager;
}

std::optional<std::uint32_t> ZANEditorApp::GetMainFrameAppVersion()
{
    if (MJAutoInterface2<IZANMainFrame> frame = GetMainFrame())
        return frame->GetAppVersion();
    return std::nullopt;
}

ZANEditorApp* ZANGetEditorApp()
{
    return dynamic_cast<ZANEditorApp*>(GetMJApp());
}
