#pragma once
// What the transitions' tests share: a black square that the stage draws,
// the stage drawn over white, and a transition's panel in a window of the
// headless desktop.

#include "basic-effects/effects/ZANTransitionEffectControl.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "geometry/MJTransformation2D.h"
#include "platform/controls/MJButton.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// A black square of 400 twips (20 pixels at 500) about its origin.
class ZANBlackSquare : public ZANPublishTestObject
{
protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance>,
                                 const ZANDrawInfo& info) const override
    {
        if (!info.m_dc || !info.m_transformation)
            return;
        MJGeometry::MJTransformation2D view = *info.m_transformation;
        view.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
        view.AppendTranslate(info.m_originX, info.m_originY);
        MJTransformedRect corners;
        corners.SetTransformed(MJDrawRect(-200, -200, 200, 200), view);
        MJDC& dc = *info.m_dc;
        const MJPen pen = dc.SelectPen(MJPen::Null());
        const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 0)));
        dc.Polygon(corners.GetPointsPtr(), 4);
        dc.SelectBrush(brush);
        dc.SelectPen(pen);
    }
};

// The stage drawn over white at 20 twips to the pixel, with black squares on it.
class ZANTransitionStageTest : public ZANPublishTest
{
protected:
    static constexpr int Width = 60;
    static constexpr int Height = 40;

    // The stage's picture over white at the frame.
    std::vector<std::uint32_t> Stage(const MJAutoInterface2<ZANObjectInstance>& instance, int frame)
    {
        MJVEDrawBuffer buffer;
        EXPECT_TRUE(buffer.Create(Width, Height, 32, nullptr));
        std::fill_n(buffer.GetBufferPtr(), Width * Height, 0xFFFFFFFFu);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_frame = frame;
        instance->GetObjectA()->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance),
                                             info);
        return std::vector<std::uint32_t>(buffer.GetBufferPtr(),
                                          buffer.GetBufferPtr() + Width * Height);
    }
    // The red level at the square's centre; the square lies over (20, 10) to
    // (40, 30).
    int StageGrey(const MJAutoInterface2<ZANObjectInstance>& instance, int frame)
    {
        const std::vector<std::uint32_t> stage = Stage(instance, frame);
        EXPECT_EQ(stage[5 * Width + 5], 0xFFFFFFFFu) << "outside the square";
        return static_cast<int>((stage[20 * Width + 30] >> 16) & 0xFF);
    }
    // The columns of row 20 that are black, as a string of '#' and '.'.
    std::string Row(const MJAutoInterface2<ZANObjectInstance>& instance, int frame)
    {
        const std::vector<std::uint32_t> stage = Stage(instance, frame);
        std::string row;
        for (int x = 18; x < 42; ++x)
            row += (stage[20 * Width + x] & 0xFFFFFF) == 0 ? '#' : '.';
        return row;
    }

    MJAutoInterface2<ZANObjectInstance> Square(ZANTimeline* timeline,
                                               const MJAutoInterface2<ZANEffect>& effect)
    {
        MJAutoInterface2<ZANBlackSquare> square(new ZANBlackSquare);
        square->SetObjectName("Square", nullptr);
        m_file.InsertObject(square, m_file.GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(square);
        instance->InsertEffect(effect, 0, nullptr);
        timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
        return instance;
    }
};

// A transition's panel in a window of the headless desktop, told of changes.
class ZANTransitionPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override {}

    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible, MJDrawRect(0, 0, 600, 400),
                          nullptr, 0);
    }
    void TearDown() override
    {
        m_panel.Reset(nullptr);
        m_parent.DestroyWindow();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    MJButton* Button(int index)
    {
        return dynamic_cast<MJButton*>(
            m_panel->GetWnd()->GetDlgItem(ZANTransitionPanelBase::ms_direction_ids[index]));
    }
    int Checked()
    {
        int checked = -1;
        for (int i = 0; i < 4; ++i)
            if (Button(i)->GetCheck() != 0)
                checked = checked == -1 ? i : 99;
        return checked;
    }

    std::unique_ptr<ZANEditorApp> m_app;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_panel;
    int m_changed = 0;
};
