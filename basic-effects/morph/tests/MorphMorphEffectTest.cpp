// The start-to-end morph: the frames of its way there and back, the end
// picture fading in, the two layers it builds over the start and the end
// object, the end object it holds (counted, remapped, saved by index; an
// index the project does not hold, a damaged mesh or a hold time beyond the
// panel's each replaced alone) and the mask it places in the movie and
// takes away.

#include "basic-effects/morph/MorphMorphEffect.h"
#include "basic-effects/morph/MorphEditGrid.h"
#include "basic-effects/morph/MorphMeshCtrl.h"
#include "basic-effects/morph/MorphMorphEffectControl.h"
#include "basic-effects/morph/tests/MorphTestChooser.h"
#include "basic/MJReport.h"
#include "controls/MJTimeEditBox.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "geometry/MJTransformation2D.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace
{
// A definition of any size.
class MorphEndTestObject : public ZANPublishTestObject
{
public:
    // The bounds come straight from the field, so a test can set any size after construction,
    // before the object is put under an effect.
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    MJDrawRect m_rect{0, 0, 1020, 1020};
};

// The fraction of the way to the end shape frame i of an effect of length L
// is moved by.
double Way(int i, int L, bool back, int hold, int rate)
{
    // AdjustFrame rewrites both its frame and its length in place. They are copies here, so
    // callers keep theirs, and the quotient of the two rewritten values is the fraction.
    MorphMorphEffect::AdjustFrame(i, L, back, hold, rate);
    return static_cast<double>(i) / L;
}

// Puts one morph, ten frames long, on an instance of an object that is held in a project, so that
// saving by index and asking for the frame rate have a project to work with.
class MorphMorphTest : public ::testing::Test
{
protected:
    MorphMorphTest()
    {
        m_object = Object(MJDrawRect(0, 0, 1020, 1020));
        m_morph = MJAutoInterface2<MorphMorphEffect>(new MorphMorphEffect);
        m_morph->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_morph->SetEffectLength(10, nullptr);
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_morph), 0, nullptr);
    }
    // The triangles are freed while the effect is still whole, then the effect is cleaned up, then
    // the instance it sits on. The member pointers are released after this body has run.
    ~MorphMorphTest() override
    {
        m_morph->FreeTriangles();
        m_morph->CleanUp();
        m_instance->CleanUp();
    }
    MJAutoInterface2<MorphEndTestObject> Object(const MJDrawRect& rect)
    {
        MJAutoInterface2<MorphEndTestObject> object(new MorphEndTestObject);
        object->m_rect = rect;
        // Appends at the end of the project, so objects made earlier in a test keep their index.
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }
    template <typename Change> void Edit(Change change)
    {
        // The change is made on a copy of the whole record, which then replaces the effect's
        // record, so fields the callback leaves alone keep their values.
        MJAutoPtr2<MorphMorphEffectProperties> record(
            new MorphMorphEffectProperties(m_morph->GetProperties()));
        change(*record);
        m_morph->SetProperties(record, nullptr);
    }

    // Declared first, so it is built before the pointers below and destroyed after them; the
    // project outlives the references to its objects.
    ZANFile m_file;
    MJAutoInterface2<MorphEndTestObject> m_object;
    MJAutoInterface2<MorphMorphEffect> m_morph;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};
} // namespace

TEST(MorphMorphFrames, TheWayThereHeldAndBack)
{
    // Ten frames with return, no hold, 20 frames a second: one frame held.
    const double back[] = {0, 0.25, 0.5, 0.75, 1, 0.8, 0.6, 0.4, 0.2, 0};
    // Frame 4 is the held one. That leaves four steps up over frames 0 to 4 and five steps down
    // over frames 5 to 9, which is why the values fall by 0.2 but rise by 0.25.
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(Way(i, 10, true, 0, 20), back[i]) << i;
    // Without return the last frame is the end shape.
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(Way(i, 10, false, 0, 20), i / 9.0) << i;
    // One frame: the start; two: the end on the second, with or without
    // return.
    EXPECT_DOUBLE_EQ(Way(0, 1, false, 0, 20), 0);
    // With a single frame there is no step to divide by. A plain i / (L - 1) would be 0 / 0, and
    // the NaN would fail this comparison.
    EXPECT_DOUBLE_EQ(Way(0, 1, true, 0, 20), 0);
    for (bool r : {false, true})
    {
        // Two frames leave no room for a way back, so asking for return changes nothing and the
        // effect stops at the end shape.
        EXPECT_DOUBLE_EQ(Way(0, 2, r, 0, 20), 0);
        EXPECT_DOUBLE_EQ(Way(1, 2, r, 0, 20), 1);
    }
    // A hold longer than the effect is cut to all frames but two: the first
    // is the start, the last back at the start.
    EXPECT_DOUBLE_EQ(Way(0, 10, true, 100000, 20), 0);
    // 100000 ms at 20 frames a second is about 2000 frames, far more than the ten there are. With
    // the first and last kept free, frames 1 to 8 hold the end shape.
    for (int i = 1; i < 9; ++i)
        EXPECT_DOUBLE_EQ(Way(i, 10, true, 100000, 20), 1) << i;
    EXPECT_DOUBLE_EQ(Way(9, 10, true, 100000, 20), 0);
    // Half a second at 12 frames a second holds 7 frames.
    int i = 7, L = 20;
    // Half a second is 6 frame steps, which span 7 frames. Of the 20 frames, the way up takes 6
    // steps, so frames 6 to 12 are held and frame 7 is one of them.
    MorphMorphEffect::AdjustFrame(i, L, true, 500, 12);
    // On a held frame the two values come back equal, so their quotient is 1.
    EXPECT_EQ(i, 2);
    EXPECT_EQ(L, 2);
    // The call above overwrote both variables, so they are set again. Frame 13 is the first after
    // the hold.
    i = 13;
    L = 20;
    MorphMorphEffect::AdjustFrame(i, L, true, 500, 12);
    // 20 frames less 6 steps up and 7 held leave 7 steps down. Frame 13 is one step into them, at
    // 6/7 of the way, and frame 19 reaches 0/7.
    EXPECT_EQ(L, 20 - 6 - 7);
    EXPECT_EQ(i, 6);
}

TEST_F(MorphMorphTest, TwoLayersOverTheStartAndEndObjectsAndTheEndFadesIn)
{
    // A new record: no end object, a 5 by 5 mesh in two layers.
    EXPECT_FALSE(m_morph->GetProperties().m_endObject);
    // These defaults matter beyond a new record: a record cut short in a file is read back as the
    // same values.
    EXPECT_FALSE(m_morph->GetProperties().m_returnToStart);
    EXPECT_EQ(m_morph->GetProperties().m_holdTime, 0);
    EXPECT_EQ(m_morph->GetProperties().GetMesh().GetNumberOfLayers(), 2);
    // The count is for one layer, as is shown below by the build, which makes twice as many
    // triangles.
    const int n = m_morph->GetProperties().GetMesh().GetNumberOfTriangles();
    EXPECT_EQ(n, 50);
    MJSWFEditorMovie movie;
    ZANPublishContext context(movie, {});
    // Both start at -1, so a value the call failed to set would show up in the checks.
    int below = -1, above = -1;
    m_morph->GetExtraPublishDepthLevels(context, below, above);
    EXPECT_EQ(below, 1) << "the mask";
    // Each triangle of both layers needs a depth of its own: 2 * 50 = 100 levels above the
    // object's.
    EXPECT_EQ(above, 2 * n);

    // The end object differs from the start object in origin and in both proportions, so a mix-up
    // of the axes or a forgotten offset would show in the mapping checked at the end of this test.
    MJAutoInterface2<MorphEndTestObject> end = Object(MJDrawRect(-500, 0, 1520, 520));
    Edit([&](MorphMorphEffectProperties& p) { p.m_endObject = end; });
    m_morph->BuildTriangles(nullptr);
    ASSERT_EQ(m_morph->GetNumberOfTriangles(), 2 * n);
    // The effect's bounds leave out the last 20 twips at the right and at the bottom of the
    // object's rectangle: 1020 becomes 1000 here, and 1520 by 520 becomes 1500 by 500 for the end
    // object.
    EXPECT_EQ(m_morph->GetStartBounds(), MJDrawRect(0, 0, 1000, 1000));
    EXPECT_EQ(m_morph->GetEndBounds(), MJDrawRect(-500, 0, 1500, 500));
    for (int k = 0; k < 2 * n; ++k)
    {
        // The start layer fills the first n places and the end layer the next n, so triangle k and
        // triangle n + k belong together. Depth rises with the index, which puts the whole end
        // layer over the start layer.
        EXPECT_EQ(m_morph->GetTriangle(k)->m_faceIndex, k < n ? 0 : 1);
        EXPECT_EQ(m_morph->GetTriangle(k)->m_depth, 1 + k);
    }
    // The last frame of ten: the end layer's shape mapped into the start
    // bounds, the end picture alone and opaque. On the way (i / 9 of it) the
    // end picture comes in over the first half and the start picture goes
    // out under it over the second: the first frame shows the start picture
    // alone, and one of the two is opaque at every frame.
    for (int frame = 0; frame < 10; ++frame)
    {
        // The rectangle passed is a default one. The positions expected further down follow from
        // the start and end bounds checked above, not from this argument.
        m_morph->MovePoints(frame, 10, MJDrawRect(), MJGeometry::MJTransformation2D());
        const MorphFlashTriangle& s = *m_morph->GetTriangle(0);
        const MorphFlashTriangle& e = *m_morph->GetTriangle(n);
        const double way = frame / 9.0;
        // At frame 3 the way is 1/3: the end picture has alpha 2/3 over a start picture still at
        // 1. At frame 6 the way is 2/3: the end picture is at 1 and the start picture has gone
        // down to 2/3. The tolerance allows for rounding in the ninths.
        EXPECT_NEAR(e.m_colourTransformation.GetAlphaScale(), std::min(1.0, 2 * way), 1e-12)
            << frame;
        EXPECT_NEAR(s.m_colourTransformation.GetAlphaScale(), std::min(1.0, 2 * (1 - way)), 1e-12)
            << frame;
        // Both layers are moved to the same shape in a frame. If they drifted apart, the two
        // pictures would not line up while one fades over the other.
        EXPECT_EQ(e.m_destination[0], s.m_destination[0]);
    }
    // The loop left the triangles at frame 9, where the start picture must be gone altogether, so
    // this check has no tolerance.
    EXPECT_TRUE(m_morph->GetTriangle(n - 1)->m_colourTransformation.GetAlphaScale() == 0.0);
    m_morph->MovePoints(0, 10, MJDrawRect(), MJGeometry::MJTransformation2D());
    // Going back from the last frame to the first must leave nothing of the fade behind. The whole
    // colour transformation is checked here, not just its alpha.
    EXPECT_TRUE(m_morph->GetTriangle(n - 1)->m_colourTransformation.IsIdentity());
    EXPECT_EQ(m_morph->GetTriangle(2 * n - 1)->m_colourTransformation.GetAlphaScale(), 0.0);
    // Two frames: the second is the end shape with the start picture, the
    // end picture not yet in.
    m_morph->MovePoints(1, 2, MJDrawRect(), MJGeometry::MJTransformation2D());
    // The fade departs from the rule above in this case: the shape is at way 1, for which that
    // rule would give the start picture 0 and the end picture 1.
    EXPECT_TRUE(m_morph->GetTriangle(0)->m_colourTransformation.IsIdentity());
    EXPECT_EQ(m_morph->GetTriangle(n)->m_colourTransformation.GetAlphaScale(), 0.0);
    // The positions checked below are those of the last move, so the triangles are first brought
    // back to the end shape.
    m_morph->MovePoints(9, 10, MJDrawRect(), MJGeometry::MJTransformation2D());
    for (int k = 0; k < n; ++k)
    {
        const MorphFlashTriangle& e = *m_morph->GetTriangle(n + k);
        for (int j = 0; j < 3; ++j)
        {
            const MJDrawPoint q = e.m_source[j];
            // The end bounds are 2000 by 500 and the start bounds 1000 by 1000, so x is shifted by
            // 500 and halved and y is doubled. Halves round up: a source x of -299 gives 201 / 2 =
            // 100.5 and lands on 101. The source point (500, 250) lands on (500, 500).
            const MJDrawPoint mapped(static_cast<int>(std::floor((q.x + 500) / 2.0 + 0.5)),
                                     static_cast<int>(std::floor(q.y * 2.0 + 0.5)));
            EXPECT_EQ(e.m_destination[j], mapped) << k << "," << j;
        }
    }
}

TEST_F(MorphMorphTest, AnEndObjectOfNoWidthOrHeightGivesNoNaN)
{
    // Less the 20 twips, this object is 0 wide and 580 high, so scaling by its width would divide
    // by zero.
    MJAutoInterface2<MorphEndTestObject> line = Object(MJDrawRect(0, 0, 20, 600));
    Edit([&](MorphMorphEffectProperties& p) { p.m_endObject = line; });
    m_morph->BuildTriangles(nullptr);
    for (int frame : {0, 5, 9})
        m_morph->MovePoints(frame, 10, MJDrawRect(), MJGeometry::MJTransformation2D());
    for (int k = 0; k < m_morph->GetNumberOfTriangles(); ++k)
        for (const MJDrawPoint& d : m_morph->GetTriangle(k)->m_destination)
        {
            // Destinations are whole numbers and cannot hold a NaN. What a NaN would leave behind
            // is a meaningless coordinate, so the test asks that all of them lie within the start
            // bounds.
            EXPECT_GE(d.x, 0) << k;
            EXPECT_LE(d.x, 1000) << k;
            EXPECT_GE(d.y, 0) << k;
            EXPECT_LE(d.y, 1000) << k;
        }
}

TEST_F(MorphMorphTest, TheHoldCountsFramesAtTheRateOfTheObjectsProject)
{
    ZANMovieProperties properties = m_file.GetMovieProperties();
    properties.SetFrameRate(12);
    m_file.SetMovieProperties(properties, nullptr);
    // The effect was given no project. Its way to the rate leads through the instance to the
    // object, which was inserted into m_file.
    EXPECT_EQ(m_morph->GetFrameRate(), 12);
}

TEST_F(MorphMorphTest, TheEndObjectIsCountedRemappedHeldAndSavedByIndex)
{
    MJAutoInterface2<MorphEndTestObject> end = Object(MJDrawRect(0, 0, 400, 400));
    // Has the same size as the end object, so the two can be told apart by identity alone.
    MJAutoInterface2<MorphEndTestObject> other = Object(MJDrawRect(0, 0, 400, 400));
    EXPECT_EQ(m_morph->TestUsesObject(MJAutoInterface2<const ZANObject>(end), true), 0);
    Edit(
        [&](MorphMorphEffectProperties& p)
        {
            p.m_endObject = end;
            p.m_returnToStart = true;
            p.m_holdTime = 750;
            MJGeometry::MJPoint2D moved(0.3, 0.35);
            p.GetMesh().MovePoint(7, 1, moved);
        });
    EXPECT_EQ(m_morph->TestUsesObject(MJAutoInterface2<const ZANObject>(end), true), 1);
    EXPECT_EQ(m_morph->TestUsesObject(MJAutoInterface2<const ZANObject>(other), true), 0);
    std::vector<MJAutoInterface2<ZANObject>> held;
    m_morph->GetHeldObjects(held);
    // The object the morph is placed on is not in the list; the end object is the one entry.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].Get(), end.Get());

    // A copy shares the end object and has a mesh of its own.
    ZANPointerMap copying(true);
    // The map is empty, and a pointer without a mapping is carried over as it is.
    MJAutoInterface2<ZANEffect> copy = m_morph->CreateCopy(copying);
    auto* morph = dynamic_cast<MorphMorphEffect*>(copy.Get());
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->GetProperties().m_endObject.Get(), end.Get());
    // Were the mesh shared, moving a point in one morph would reshape the other as well.
    EXPECT_NE(&morph->GetProperties().GetMesh(), &m_morph->GetProperties().GetMesh());
    ZANPointerMap map(true);
    map.AddObjectMapping(MJAutoInterface2<const ZANObject>(end), other);
    morph->RemapPointers(map);
    EXPECT_EQ(morph->GetProperties().m_endObject.Get(), other.Get());
    // Remapping the copy must not reach back into the morph it was made from.
    EXPECT_EQ(m_morph->GetProperties().m_endObject.Get(), end.Get());
    // The copy sits on no instance and the fixture cleans up just m_morph, so the test has to do
    // it here.
    copy->CleanUp();

    MJOSTestFolder folder;
    const std::string path = folder.Join("morph.zan");
    {
        // The file is opened over the project because the record stores the end object as an
        // index, which has meaning only against that project's objects.
        ZANStructuredFile file(&m_file);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        m_morph->GetProperties().Write(&file);
        {
            // A record cut short after its end object's index.
            ZANStructuredFolder damaged(file, 0);
            // The folder ends with the inner block, before the file is closed. Its record holds
            // one number and then nothing, with no mesh, flag or hold time to read.
            file.WriteInt(99);
        }
        file.Close();
    }
    ZANStructuredFile file(&m_file);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MorphMorphEffectProperties read;
    read.Read(&file);
    EXPECT_EQ(read.m_endObject.Get(), end.Get());
    EXPECT_TRUE(read.m_returnToStart);
    EXPECT_EQ(read.m_holdTime, 750);
    const MJGeometry::MJPoint2D& point = read.GetMesh().GetPoint(7, 1);
    const MJGeometry::MJPoint2D& written = m_morph->GetProperties().GetMesh().GetPoint(7, 1);
    EXPECT_DOUBLE_EQ(point.x, written.x);
    EXPECT_DOUBLE_EQ(point.y, written.y);
    // Reads into the same record on purpose: it still holds the end object, the return flag and
    // the moved mesh of the first read, all of which have to give way to the defaults.
    read.Read(&file);
    EXPECT_FALSE(read.m_endObject) << "a record cut short gives the defaults";
    EXPECT_FALSE(read.m_returnToStart);
    EXPECT_EQ(read.GetMesh().GetNumberOfTriangles(), 50);
    file.Close();
}

namespace
{
// The record as Write lays it out, with the end object's index and the mesh
// given.
void WriteMorph(ZANStructuredFile& file, const MorphMorphEffectProperties& p, int index,
                const MorphEditGridTriangulation& mesh)
{
    // The fields must follow in the order Read takes them: index, mesh, return flag, hold time.
    // The folder is closed when the function returns.
    ZANStructuredFolder folder(file, 0);
    // Taken as an argument and not from the record, since a record holds an object pointer and
    // could not express an index that fits no object.
    file.WriteInt(index);
    mesh.Write(&file);
    file.WriteBool(p.m_returnToStart);
    file.WriteInt(p.m_holdTime);
}

void ExpectSameMorph(const MorphMorphEffectProperties& read, const MorphMorphEffectProperties& want)
{
    EXPECT_EQ(read.m_endObject.Get(), want.m_endObject.Get());
    EXPECT_EQ(read.m_returnToStart, want.m_returnToStart);
    EXPECT_EQ(read.m_holdTime, want.m_holdTime);
    const MorphEditGridTriangulation& a = read.GetMesh();
    const MorphEditGridTriangulation& b = want.GetMesh();
    // Asserted before the loops, so that these stay within the points and layers of both meshes. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(a.GetNumberOfLayers(), b.GetNumberOfLayers());
    ASSERT_EQ(a.GetNumberOfPoints(), b.GetNumberOfPoints());
    for (int layer = 0; layer < a.GetNumberOfLayers(); ++layer)
        for (int i = 0; i < a.GetNumberOfPoints(); ++i)
        {
            // Exact comparison: coordinates must come back from the file unchanged. A NaN is
            // unequal even to itself, so one that slipped through the read would fail here too.
            EXPECT_EQ(a.GetPoint(i, layer).x, b.GetPoint(i, layer).x) << i << " " << layer;
            EXPECT_EQ(a.GetPoint(i, layer).y, b.GetPoint(i, layer).y) << i << " " << layer;
        }
}
} // namespace

TEST_F(MorphMorphTest, AnEndObjectMeshOrHoldTimeDamagedOrBeyondThePanelLosesOnlyItself)
{
    // All four parts differ from their defaults, so that the loss of a part that was not damaged
    // would be noticed.
    MorphMorphEffectProperties sound;
    sound.m_endObject = Object(MJDrawRect(0, 0, 400, 800));
    sound.m_returnToStart = true;
    sound.m_holdTime = 750;
    MJGeometry::MJPoint2D moved(0.3, 0.35);
    ASSERT_TRUE(sound.GetMesh().MovePoint(7, 1, moved));
    // What a damaged mesh becomes: two layers of an even 4 by 4 grid.
    const MorphEditGridTriangulation even(2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Mesh = std::unique_ptr<MorphEditGridTriangulation>;
    struct Case
    {
        const char* what;
        // Takes the mesh by its owning pointer, so a case can swap the whole mesh as well as spoil
        // a single point.
        std::function<void(MorphMorphEffectProperties&, int&, Mesh&)> damage;
        std::function<void(MorphMorphEffectProperties&)> expect;
        // How many lines the load's report must have once both records of the file are read.
        int lines;
    };
    const auto evenMesh = [&](MorphMorphEffectProperties& p) { p.SetMesh(even); };
    // Each case damages one part and names what that part alone becomes. The indices lie on either
    // side of the valid ones, and the hold times one past 10,000 and one below 0. The NaN needs
    // its own case because comparisons with it are false, so it does not show up as too small or
    // too large.
    const Case cases[] = {
        {"an end object index the project does not hold",
         [](MorphMorphEffectProperties&, int& index, Mesh&) { index = 99; },
         [](MorphMorphEffectProperties& p) { p.m_endObject = nullptr; }, 1},
        {"an end object index below -1",
         [](MorphMorphEffectProperties&, int& index, Mesh&) { index = -2; },
         [](MorphMorphEffectProperties& p) { p.m_endObject = nullptr; }, 1},
        {"a mesh point at no number",
         [nan](MorphMorphEffectProperties&, int&, Mesh& mesh)
         { mesh->SetPoint(12, 1, MJGeometry::MJPoint2D(nan, 0.5)); },
         evenMesh, 1},
        {"a mesh point far outside the unit square",
         [](MorphMorphEffectProperties&, int&, Mesh& mesh)
         { mesh->SetPoint(12, 0, MJGeometry::MJPoint2D(0.5, 1e300)); },
         evenMesh, 1},
        {"a mesh of one layer, which has no end layer",
         [](MorphMorphEffectProperties&, int&, Mesh& mesh)
         { mesh = std::make_unique<MorphEditGridTriangulation>(1); },
         evenMesh, 1},
        {"a hold time of 10,001 ms",
         [](MorphMorphEffectProperties& p, int&, Mesh&) { p.m_holdTime = 10001; },
         [](MorphMorphEffectProperties& p) { p.m_holdTime = 0; }, 1},
        {"a hold time of -1 ms",
         [](MorphMorphEffectProperties& p, int&, Mesh&) { p.m_holdTime = -1; },
         [](MorphMorphEffectProperties& p) { p.m_holdTime = 0; }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MJOSTestFolder folder;
        const std::string path = folder.Join("morph.zan");
        {
            ZANStructuredFile file(&m_file);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            MorphMorphEffectProperties damaged = sound;
            // The file being written supplies the index, so a case that leaves it alone stores the
            // one Write would.
            int index = file.GetObjectPersistanceMap().GetObjectIndex(sound.m_endObject.Get());
            // A copy, because the undamaged record is written after this one and also serves as
            // the base for what is expected.
            auto mesh = std::make_unique<MorphEditGridTriangulation>(sound.GetMesh());
            c.damage(damaged, index, mesh);
            WriteMorph(file, damaged, index, *mesh);
            // A sound record follows the damaged one. It reads correctly only if the damaged read
            // leaves the file at the start of the next record, whatever it found.
            sound.Write(&file);
            file.Close();
        }
        MorphMorphEffectProperties expected = sound;
        c.expect(expected);
        MJReportList report;
        ZANStructuredFile file(&m_file);
        ASSERT_TRUE(file.OpenRead(path.c_str(), &report));
        MorphMorphEffectProperties read;
        read.Read(&file);
        ExpectSameMorph(read, expected);
        MorphMorphEffectProperties next;
        next.Read(&file);
        ExpectSameMorph(next, sound);
        file.Close();
        // Counted after both reads, so the one line belongs to the damaged part and the sound
        // record adds none.
        EXPECT_EQ(report.GetTotalItems(), c.lines);

        // What is read builds both layers.
        Edit([&](MorphMorphEffectProperties& p) { p = read; });
        m_morph->BuildTriangles(nullptr);
        // A one-layer mesh let through by the read would have no points for the end layer's
        // triangles.
        EXPECT_EQ(m_morph->GetNumberOfTriangles(), 2 * read.GetMesh().GetNumberOfTriangles());
    }
}

namespace
{
class MorphMorphPublishTest : public ZANPublishTest
{
};
} // namespace

TEST_F(MorphMorphPublishTest, TheMaskClipsTheTrianglesAndGoesWithTheNextEffect)
{
    ZANTimeline* timeline = Scene(0, 4);
    MJAutoInterface2<MorphMorphEffect> morph(new MorphMorphEffect);
    morph->InsertPlacement(ZANPublishPlacement(0, 1000, 1000), 0, nullptr);
    morph->SetEffectLength(2, nullptr);
    // The morph lasts two frames, counted from 0, so hiding starts at frame 2, which the movie's
    // listing below counts as the third.
    MJAutoInterface2<ZANEffect> hide = ZANPublishHide(2, 1);
    MJAutoInterface2<ZANObjectInstance> instance =
        Instance(timeline, Object("Morphed"), {MJAutoInterface2<ZANEffect>(morph), hide});
    ASSERT_TRUE(PublishTo(Path("morph.swf"))) << ReportText();
    const std::vector<std::string> movie = ReadMovie(Path("morph.swf"));
    const std::string first = Frame(movie, 1);
    // The lowest depth placed is the mask, clipping everything up to the
    // last triangle.
    std::map<int, std::string> placed;
    // Captures the depth and, up to the next bar, the rest of what is said about the placed item.
    // The map sorts by depth, so its first entry is the lowest.
    const std::regex item(R"(new (\d+) char \d+([^|]*))");
    for (auto it = std::sregex_iterator(first.begin(), first.end(), item);
         it != std::sregex_iterator(); ++it)
        placed[std::stoi((*it)[1])] = (*it)[2];
    // One mask and two layers of 50 triangles.
    ASSERT_EQ(placed.size(), 101u) << first;
    const int mask = placed.begin()->first;
    // The mask has 100 levels above it for the triangles, so mask + 101 lies just past the last of
    // them.
    EXPECT_NE(placed[mask].find("clip " + std::to_string(mask + 101)), std::string::npos)
        << placed[mask];
    EXPECT_EQ(morph->GetMaskDepth(), mask);
    // The hide effect's first frame takes the mask away with the triangles.
    const std::string third = Frame(movie, 3);
    EXPECT_NE(third.find("remove " + std::to_string(mask)), std::string::npos) << third;
}

namespace
{
// The panel over a Morph on an object of a project, in a window.
class MorphMorphPanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    // The setup is here and not in a constructor because ASSERT macros work only in functions that
    // return nothing.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        // The script is shared by all tests that use the chooser. It is reset here and again in
        // TearDown, so that no answer or run count carries over.
        MorphTestChooser::GetScript() = MorphTestChooser::Script();
        m_object = Object(MJDrawRect(0, 0, 1020, 1020));
        m_other = Object(MJDrawRect(0, 0, 2040, 1020));
        m_morph = MJAutoInterface2<MorphMorphEffect>(new MorphMorphEffect);
        m_morph->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_morph), 0, nullptr);
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(0, 0, 600, 400), nullptr, 0));
        ASSERT_TRUE(m_morph->CreateEditControl(m_holder));
        // The fixture passes itself as the owner, which is how the panel's notices reach the two
        // counters.
        ASSERT_TRUE(m_holder->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
        m_panel = dynamic_cast<MorphMorphEffectControl*>(m_holder.Get());
        ASSERT_NE(m_panel, nullptr);
    }
    void TearDown() override
    {
        // The panel goes before the window it was created in, and the application after everything
        // that was made while it existed. From here on m_panel points to nothing valid.
        m_holder.Reset(nullptr);
        m_parent.DestroyWindow();
        m_morph->CleanUp();
        m_instance->CleanUp();
        MorphTestChooser::GetScript() = MorphTestChooser::Script();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    MJAutoInterface2<MorphEndTestObject> Object(const MJDrawRect& rect)
    {
        MJAutoInterface2<MorphEndTestObject> object(new MorphEndTestObject);
        object->m_rect = rect;
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }
    bool Enabled(unsigned id) { return m_panel->GetWnd()->GetDlgItem(id)->IsWindowEnabled(); }
    void Command(unsigned id, unsigned code)
    {
        MJWnd* control = m_panel->GetWnd()->GetDlgItem(id);
        // Sends the message a control sends to its parent. SendMessage returns once the message is
        // handled, so a test can check the effect on the very next line.
        m_panel->GetWnd()->SendMessage(MJMsg::Command, MJMakeCommandParam(id, code),
                                       control != nullptr ? control->GetHandle() : 0);
    }

    std::unique_ptr<ZANEditorApp> m_app;
    ZANFile m_file;
    MJAutoInterface2<MorphEndTestObject> m_object;
    MJAutoInterface2<MorphEndTestObject> m_other;
    MJAutoInterface2<MorphMorphEffect> m_morph;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_holder;
    // A typed view of what m_holder owns, valid as long as the holder keeps it.
    MorphMorphEffectControl* m_panel = nullptr;
    int m_changed = 0;
    int m_changing = 0;
};
using Panel = MorphMorphEffectControl;
} // namespace

TEST_F(MorphMorphPanelTest, FillingShowsBothLayersLinkedAndEnablesByZoomAndReturn)
{
    MorphMeshCtrl* start = m_panel->GetStartMesh();
    MorphMeshCtrl* end = m_panel->GetEndMesh();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetDlgCtrlID(), Panel::ms_start_mesh_id);
    EXPECT_EQ(start->GetLayer(), 0);
    EXPECT_EQ(end->GetLayer(), 1);
    EXPECT_EQ(start->GetPartner(), end);
    EXPECT_EQ(end->GetPartner(), start);
    EXPECT_EQ(start->GetObject().Get(), m_object.Get());
    EXPECT_EQ(end->GetObject().Get(), m_object.Get())
        << "without an end object the morph ends with its own object";
    EXPECT_EQ(start->GetTriangulation(), m_panel->GetWorkingMesh());
    EXPECT_NE(m_panel->GetWorkingMesh(), &m_morph->GetProperties().GetMesh()) << "a copy";
    EXPECT_EQ(m_panel->GetWorkingMesh()->GetRoot()->GetColumns(), 5);
    EXPECT_TRUE(Enabled(Panel::ms_zoom_in_id));
    EXPECT_FALSE(Enabled(Panel::ms_zoom_out_id)) << "a new panel has zoom 1";
    // The hold has a meaning only when the morph returns, and a new record does not.
    EXPECT_FALSE(Enabled(Panel::ms_hold_time_id));
    EXPECT_FALSE(Enabled(Panel::ms_hold_label_id));

    // A record that returns, held for 1.5 seconds, with an end object.
    MJAutoPtr2<MorphMorphEffectProperties> record(new MorphMorphEffectProperties);
    record->m_returnToStart = true;
    record->m_holdTime = 1500;
    record->m_endObject = m_other;
    m_morph->SetProperties(record, nullptr);
    // The record was replaced behind the panel's back, so the panel is told to fill itself again.
    m_panel->UpdateFromEffect();
    EXPECT_TRUE(Enabled(Panel::ms_hold_time_id));
    EXPECT_TRUE(Enabled(Panel::ms_hold_label_id));
    EXPECT_EQ(m_panel->GetHoldTimeBox()->GetMilliseconds(), 1500);
    // 1500 ms shown as minutes, seconds and hundredths.
    EXPECT_EQ(m_panel->GetHoldTimeBox()->GetWindowText(), "0:01.50");
    EXPECT_EQ(end->GetObject().Get(), m_other.Get());
    // Filling the panel again must leave the end editor on the panel's current mesh, the same one
    // the start editor shows.
    EXPECT_EQ(end->GetTriangulation(), m_panel->GetWorkingMesh());
    // Filling sets the controls' values in code, and that must not be reported as an edit by the
    // user.
    EXPECT_EQ(m_changed, 0);
    EXPECT_EQ(m_changing, 0);

    // The zoom buttons zoom both editors, enabled by the start editor's zoom.
    Command(Panel::ms_zoom_in_id, MJBN::Clicked);
    // A click doubles the zoom: 1, 2, then 4, where zooming in is switched off. The checks
    // alternate between the editors to show that they move together.
    EXPECT_EQ(end->GetZoom(), 2);
    EXPECT_TRUE(Enabled(Panel::ms_zoom_out_id));
    Command(Panel::ms_zoom_in_id, MJBN::Clicked);
    EXPECT_EQ(start->GetZoom(), 4);
    EXPECT_FALSE(Enabled(Panel::ms_zoom_in_id));
    Command(Panel::ms_zoom_out_id, MJBN::Clicked);
    EXPECT_EQ(end->GetZoom(), 2);
    EXPECT_TRUE(Enabled(Panel::ms_zoom_in_id));
    EXPECT_EQ(m_changed, 0) << "zooming changes no value";
}

TEST_F(MorphMorphPanelTest, EditsStayInThePanelUntilAppliedAndEachEditorsReportIsAChange)
{
    // The panel hands its mesh out as const. The cast lets the test move a point as a drag in an
    // editor would, and the command below stands in for that editor's report.
    MorphEditGridTriangulation* working =
        const_cast<MorphEditGridTriangulation*>(m_panel->GetWorkingMesh());
    MJGeometry::MJPoint2D to(0.3, 0.35);
    ASSERT_TRUE(working->MovePoint(7, 1, to));
    Command(Panel::ms_end_mesh_id, 0);
    EXPECT_EQ(m_changed, 1);
    EXPECT_NE(m_morph->GetProperties().GetMesh().GetPoint(7, 1).x, 0.3) << "not applied yet";

    m_panel->GetWnd()->GetDlgItem(Panel::ms_return_id)->SendMessage(MJBM::SetCheck, 1);
    // Setting the check mark in code sends no click notice, so the click is sent separately.
    Command(Panel::ms_return_id, MJBN::Clicked);
    EXPECT_EQ(m_changed, 2);
    EXPECT_TRUE(Enabled(Panel::ms_hold_time_id));
    m_panel->GetHoldTimeBox()->SetMilliseconds(2500, true);
    // The number of notices for one change of text is left open; at least one must arrive.
    EXPECT_GE(m_changing, 1) << "the box's text changing";

    // A preview takes the panel's values; the record has them once applied.
    MJAutoInterface2<ZANEffect> preview = m_panel->CreatePreviewEffect();
    auto* previewed = dynamic_cast<MorphMorphEffect*>(preview.Get());
    ASSERT_NE(previewed, nullptr);
    // The preview is a separate effect that already has the moved point, while the morph itself is
    // still unchanged, as the next check shows.
    EXPECT_EQ(previewed->GetProperties().GetMesh().GetPoint(7, 1).x, 0.3);
    EXPECT_FALSE(m_morph->GetProperties().m_returnToStart);
    m_panel->ApplyToEffect(nullptr);
    const MorphMorphEffectProperties& applied = m_morph->GetProperties();
    EXPECT_EQ(applied.GetMesh().GetPoint(7, 1).x, 0.3);
    EXPECT_EQ(applied.GetMesh().GetPoint(7, 1).y, 0.35);
    // If the record took the panel's mesh itself, later edits in the panel would reach the effect
    // without being applied.
    EXPECT_NE(&applied.GetMesh(), m_panel->GetWorkingMesh()) << "the record keeps its own copy";
    EXPECT_TRUE(applied.m_returnToStart);
    EXPECT_EQ(applied.m_holdTime, 2500);
    preview->CleanUp();
}

TEST_F(MorphMorphPanelTest, SetObjectAsksForAnEndObjectAndCancelOrNoneAnswerAsTheyShould)
{
    // No chooser registered: nothing happens.
    m_panel->SetObject();
    // Called before a chooser is registered, so there is nothing to run and the panel must stay as
    // it is.
    EXPECT_EQ(MorphTestChooser::GetScript().m_runs, 0);
    EXPECT_EQ(m_changed, 0);

    MorphTestChooser::Register(*m_app);
    MorphTestChooser::Script& script = MorphTestChooser::GetScript();
    script.m_result.m_choice = ZANObjectChooserResult::ChoiceObject;
    script.m_result.m_object = m_other;
    Command(Panel::ms_set_object_id, MJBN::Clicked);
    ASSERT_EQ(script.m_runs, 1);
    EXPECT_EQ(script.m_info.m_flags, 3);
    EXPECT_EQ(script.m_info.m_file, &m_file);
    EXPECT_FALSE(script.m_info.m_defaultObject) << "no object left out of the choice";
    EXPECT_EQ(script.m_info.m_excludedObject.Get(), m_object.Get());
    EXPECT_EQ(script.m_info.m_effect.Get(), m_morph.Get());
    EXPECT_EQ(script.m_info.m_name, MJString("Object"));
    EXPECT_EQ(script.m_info.m_description, MJString("Object that the Morph effect is on"));
    // What the chooser is opened with mirrors the panel's state: no choice while there is no end
    // object, and the current one when it is opened again below.
    EXPECT_EQ(script.m_started.m_choice, ZANObjectChooserResult::ChoiceNone);
    EXPECT_EQ(m_panel->GetEndObject().Get(), m_other.Get());
    EXPECT_EQ(m_panel->GetEndMesh()->GetObject().Get(), m_other.Get());
    EXPECT_EQ(m_changed, 1);

    // Cancelled: the end object stays.
    script.m_answer = false;
    m_panel->SetObject();
    EXPECT_EQ(script.m_started.m_choice, ZANObjectChooserResult::ChoiceObject);
    EXPECT_EQ(script.m_started.m_object.Get(), m_other.Get());
    EXPECT_EQ(m_panel->GetEndObject().Get(), m_other.Get());
    // The script still offers the object that is already set, so the end object alone could not
    // show whether the cancel was respected. The unchanged count does.
    EXPECT_EQ(m_changed, 1);

    // A group (no object) or "None": the effect's own object again.
    script.m_answer = true;
    // The choice still says an object was picked, but the object itself is now empty. The panel
    // must treat that as having no end object.
    script.m_result.m_object.Free();
    m_panel->SetObject();
    EXPECT_FALSE(m_panel->GetEndObject());
    EXPECT_EQ(m_panel->GetEndMesh()->GetObject().Get(), m_object.Get());
    EXPECT_EQ(m_changed, 2);
    m_panel->ApplyToEffect(nullptr);
    // Applying carries the cleared end object into the record as well.
    EXPECT_FALSE(m_morph->GetProperties().m_endObject);
}
