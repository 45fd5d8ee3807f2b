#pragma once
// An object chooser for the tests and checks: registered with the editor's
// component manager, it writes down what it was asked and answers what the
// test set, or cancels.

#include "editor-core/host/ZANComponentFactory.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/vector/IZANViews.h"
#include "platform/os/MJOSGUID.h"

#include <functional>

class MorphTestChooser : public IZANObjectChooser, public MJReferenceClass2
{
public:
    // What the last chooser made was asked, and what the next one answers.
    struct Script
    {
        ZANObjectChooserInfo m_info;
        ZANObjectChooserResult m_started;
        int m_runs = 0;
        bool m_answer = true;
        ZANObjectChooserResult m_result;
    };
    static Script& GetScript()
    {
        static Script script;
        return script;
    }
    static const MJOSGUID& ClassGUID()
    {
        static const MJOSGUID guid = []
        {
            MJOSGUID parsed;
            MJOSGUID::Parse("5B7E2D10-3C41-4F8A-9D62-1E0A7C3B9F24", parsed);
            return parsed;
        }();
        return guid;
    }
    // Makes it the application's chooser (once per manager).
    static void Register(ZANEditorApp& app)
    {
        MJAutoInterface2<IMJUIComponentFactory> factory(
            new ZANComponentFactory(ClassGUID(), ZANComponentManager::ms_object_chooser_GUID,
                                    "Test Chooser", 1000, &Create));
        app.GetComponentManager()->RegisterComponent(factory);
    }

    const MJOSGUID& GetComponentGUID() const override { return ClassGUID(); }
    MJAutoInterface2<IMJUIComponentData> CreateData(int) override { return {}; }
    void SetChooserInfo(const ZANObjectChooserInfo& info) override { GetScript().m_info = info; }
    bool ChooseObject(ZANObjectChooserResult& result) override
    {
        Script& script = GetScript();
        ++script.m_runs;
        script.m_started = result;
        if (!script.m_answer)
            return false;
        result = script.m_result;
        return true;
    }

private:
    static MJAutoInterface2<IMJUIComponent> Create()
    {
        return MJAutoInterface2<IMJUIComponent>(new MorphTestChooser);
    }
};
