#pragma once
// What the object tests share: a host with its registries and picture cache,
// a project with a stage, a folder of its own, the objects of this plug-in
// placed on the first frame, and the published movie as the independent
// parser (tools/swfcheck) reads it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANSWFCheck.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"

class ZANBasicObjectsTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        m_file = std::make_unique<ZANFile>();
        m_timeline = m_file->GetScene(0)->GetTimeline();
        m_timeline->GetFrameSelection().Select(0, 0);
    }
    void TearDown() override
    {
        m_file.reset();
        m_app.reset();
        MJGuiTest::TearDown();
    }

    // The object in the project with an instance held at (x, y) twips.
    void Place(const MJAutoInterface2<ZANObject>& object, int x, int y)
    {
        m_file->InsertObject(object, m_file->GetTotalObjects(), nullptr);
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        instance->SetObject(object);
        MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
        placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
        MJAutoInterface2<ZANEffect> hold(new ZANHoldEffect);
        hold->InsertPlacement(placement, 0, nullptr);
        instance->InsertEffect(hold, 0, nullptr);
        m_timeline->InsertObjectInstance(instance, m_timeline->GetTotalObjectInstances(), nullptr);
    }

    // The movie published uncompressed into the test's folder, for the
    // independent parser to read.
    std::unique_ptr<ZANSWFCheck> Publish(const char* name)
    {
        const std::string path = m_folder.Join((std::string(name) + ".published").c_str());
        m_report.ClearReport();
        EXPECT_TRUE(
            m_file->PublishPreview(path.c_str(), nullptr, &m_report, ZANFile::PublishModePreview))
            << ReportText();
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return std::make_unique<ZANSWFCheck>(m_folder.Join(name), bytes);
    }
    std::string ReportText() const
    {
        std::string text;
        for (int i = 0; i < m_report.GetTotalItems(); ++i)
        {
            MJReport::ReportLevel level;
            text += std::string(m_report.GetReportItem(i, level)) + "\n";
        }
        return text;
    }
    // A picture file of the size whose pixels the function gives (0x00BBGGRR).
    template <typename Colour> std::string WritePicture(const char* name, int w, int h, Colour c)
    {
        MJBitmap picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.SetPixel(x, y, c(x, y));
        const std::string path = m_folder.Join(name);
        EXPECT_TRUE(picture.SavePNG(path));
        return path;
    }

    MJOSTestFolder m_folder;
    std::unique_ptr<ZANEditorApp> m_app;
    std::unique_ptr<ZANFile> m_file;
    ZANTimeline* m_timeline = nullptr;
    MJReportList m_report;
};
