// A cube whose face shows an object chosen in its panel, and a morph whose
// end object was chosen there, previewed on the effect preview builder's
// worker while the user keeps changing the chosen definition: the chosen
// object is not yet used by anything in the document, and the preview must
// publish a copy of it, never the document's own (the thread sanitizer
// build runs this with the builder's own tests).

#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "editor-basic/views/ZANEffectPreviewBuilder.h"
#include "editor-basic/views/tests/ZANEffectTestTypes.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "flash/MJSWFShape.h"
#include "tools/testing/OndrelTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
// A square published by its effects as polygons of its own colour, whose
// copies are squares of the same colour; it counts the polygons it makes.
class MorphChosenSquare : public ZANTestObject
{
public:
    MJDrawRect GetBoundingRectTwips() override { return MJDrawRect(-200, -200, 200, 200); }
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override
    {
        MJAutoInterface2<MorphChosenSquare> copy(new MorphChosenSquare);
        copy->m_colour = m_colour;
        copy->m_copy = true;
        MJAutoInterface2<const ZANObject> source;
        source.Assign(this);
        map.AddObjectMapping(source, MJAutoInterface2<ZANObject>(copy));
        return MJAutoInterface2<ZANObject>(copy);
    }
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext&, const MJDrawPoint* points, int count) override
    {
        if (!m_copy)
            ++m_charactersMade;
        else if (m_colour != ms_plain)
            ++ms_chosenCopyPolygons;
        MJAutoInterface2<MJFlash::MJSWFShape> shape(new MJFlash::MJSWFShape);
        shape->SetSolidFill(m_colour, 255);
        shape->MoveTo(points[count - 1].x, points[count - 1].y);
        for (int i = 0; i < count; ++i)
            shape->LineTo(points[i].x, points[i].y);
        return shape;
    }

    static constexpr std::uint32_t ms_plain = 0x0000FF;
    // Polygons that copies of a recoloured square made, on any thread.
    static inline std::atomic<int> ms_chosenCopyPolygons{0};
    std::uint32_t m_colour = ms_plain;
    bool m_copy = false;
    int m_charactersMade = 0;
};

// The document: an instance of one square, and a second square that only
// the effect's panel has chosen.
struct Document
{
    Document()
    {
        document.InsertObject(object, 0, nullptr);
        chosen->m_colour = 0x00FF00u;
        document.InsertObject(chosen, 1, nullptr);
        instance->SetObject(object);
        document.GetScene(0)->GetTimeline()->InsertObjectInstance(instance, 0, nullptr);
    }

    ZANFile document;
    MJAutoInterface2<MorphChosenSquare> object{new MorphChosenSquare};
    MJAutoInterface2<MorphChosenSquare> chosen{new MorphChosenSquare};
    MJAutoInterface2<ZANObjectInstance> instance{new ZANObjectInstance};
};

// Builds the edited effect's preview again and again on the worker while
// the user thread recolours the chosen definition; answers how many polygons
// the document's chosen definition made.
int PreviewWhileChanging(Document& d, const MJAutoInterface2<ZANEffect>& edited,
                         const std::string& file)
{
    ZANEffectPreviewBuilder builder;
    EXPECT_TRUE(builder.BeginBuildingThread());
    constexpr int requests = 8;
    for (int id = 1; id <= requests; ++id)
    {
        // What the panel hands over: a copy of the effect it edits, which
        // still holds the document's definition.
        ZANPointerMap map(true);
        MJAutoInterface2<ZANEffect> copy = edited->CreateCopy(map);
        builder.BuildPreview(d.instance, copy, false, file, id);
        copy->CleanUp();
        d.chosen->m_colour = 0x00FF00u + static_cast<std::uint32_t>(id);
    }
    std::string path;
    ZANMovieProperties properties;
    while (builder.GetCompletedPreview(path, properties) != requests)
        std::this_thread::yield();
    EXPECT_EQ(path, file);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    return d.chosen->m_charactersMade;
}
} // namespace

TEST(MorphPreviewBuilder, AChosenObjectIsPreviewedFromACopyOnTheWorker)
{
    ZANEditorApp app;
    app.InitialiseHostServices();
    ZANTestObject::RegisterObjectType(app.GetObjectManager());
    OndrelTestFolder folder;
    ASSERT_TRUE(folder.IsCreated());

    const std::function<MJAutoInterface2<ZANEffect>(Document&)> makers[] = {
        // The cube's front face shows the chosen square.
        [](Document& d)
        {
            MJAutoInterface2<MorphCubeEffect> cube(new MorphCubeEffect);
            MJAutoPtr2<MorphCubeEffectProperties> record(new MorphCubeEffectProperties);
            MorphCubeFace& front = record->m_faces[MorphCubeEffectProperties::Front];
            front.m_usesEffectObject = false;
            front.m_object = d.chosen;
            front.m_sameAs = MorphCubeFace::ms_own_picture;
            cube->SetProperties(record, nullptr);
            return MJAutoInterface2<ZANEffect>(cube);
        },
        // The morph ends on the chosen square.
        [](Document& d)
        {
            MJAutoInterface2<MorphMorphEffect> morph(new MorphMorphEffect);
            MJAutoPtr2<MorphMorphEffectProperties> record(new MorphMorphEffectProperties);
            record->m_endObject = d.chosen;
            morph->SetProperties(record, nullptr);
            return MJAutoInterface2<ZANEffect>(morph);
        },
    };
    int made = 0;
    for (const auto& make : makers)
    {
        MorphChosenSquare::ms_chosenCopyPolygons = 0;
        Document d;
        MJAutoInterface2<ZANEffect> edited = make(d);
        edited->InsertPlacement(MJAutoInterface2<ZANPlacement>(new ZANPlacement), 0, nullptr);
        edited->SetEffectLength(4, nullptr);
        ASSERT_EQ(edited->TestUsesObject(MJAutoInterface2<const ZANObject>(d.chosen), true), 1);
        ASSERT_EQ(d.instance->TestUsesObject(MJAutoInterface2<const ZANObject>(d.chosen), false), 0)
            << "chosen in the panel only";
        EXPECT_EQ(PreviewWhileChanging(d, edited,
                                       folder.Join("chosen" + std::to_string(made++) + ".swf")),
                  0)
            << "the worker published the document's own definition";
        EXPECT_GT(MorphChosenSquare::ms_chosenCopyPolygons.load(), 0)
            << "the preview left the chosen object out";
        edited->CleanUp();
    }
}
