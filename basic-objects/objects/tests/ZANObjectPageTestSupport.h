#pragma once
// What the tests of the object property pages share: the object tests' host
// and project, a window the page lives in, the undo list read as texts, and
// input through the layer's devices.

#include <string>
#include <vector>

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectEditControl.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWnd.h"
#include "platform/gui/testing/MJGuiTestTools.h"

class ZANObjectPageTest : public ZANBasicObjectsTest
{
protected:
    void TearDown() override
    {
        m_page.Reset(nullptr);
        m_host.DestroyWindow();
        ZANBasicObjectsTest::TearDown();
    }

    // The object's page in a shown window, as the definitions page makes it.
    MJWnd& ShowPage(ZANObject& object)
    {
        EXPECT_TRUE(m_host.CreateEx(0, ClassName, "Definitions", MJWS::Popup | MJWS::Visible,
                                    MJDrawRect(10, 10, 700, 420), nullptr));
        EXPECT_TRUE(object.CreateEditControl(m_page));
        EXPECT_TRUE(m_page->Create(&m_host, MJDrawRect(0, 0, 690, 410)));
        Pump();
        return *m_page->GetWnd();
    }
    MJWnd& Control(unsigned id) { return *m_page->GetWnd()->GetDlgItem(id); }
    // The box's text typed over, then the box left with Tab.
    void TypeInto(unsigned id, const char* text)
    {
        static_cast<MJDialogWnd*>(m_page->GetWnd())->GotoDlgCtrl(&Control(id));
        Pump();
        MJInput::TypeText(text);
        Pump();
        MJPressKey(MJVK::Tab);
    }
    void Drag(MJWnd& window, MJDrawPoint from, MJDrawPoint to, bool release = true)
    {
        MJInput::MouseDown(MJMouseButton::Left, window.ClientToScreen(from));
        Pump();
        const MJDrawPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        MJInput::MouseMove(window.ClientToScreen(middle));
        Pump();
        MJInput::MouseMove(window.ClientToScreen(to));
        Pump();
        if (release)
        {
            MJInput::MouseUp(MJMouseButton::Left, window.ClientToScreen(to));
            Pump();
        }
    }
    std::vector<std::string> Steps()
    {
        std::vector<std::string> steps;
        ZANUndoList& undo = m_file->GetUndoList();
        for (int i = 0; i < undo.GetTotalCommands(); ++i)
            steps.push_back(static_cast<const char*>(undo.GetCommandDescription(i)));
        return steps;
    }
    void UndoLast()
    {
        m_file->GetUndoList().UndoCommand();
        m_page->Update(MJEditor::MJUpdateHintList());
    }

    MJWnd m_host;
    MJAutoPtr2<ZANObjectEditControl> m_page;
};
