// The cube: its record and defaults, the faces it cuts and places, its turn,
// the objects its faces hold (counted, remapped, saved by index, a face
// naming no object emptied alone), lighting and grids beyond the usual
// triangle count, and the faces its stage drawing has pictures for.

#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphCubeEffectControl.h"
#include "basic-effects/morph/tests/MorphTestChooser.h"
#include "basic/MJReport.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJCustomSliderCtrl.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/tests/ZANPublishTestTypes.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "geometry/MJTransformation2D.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJScrollInfo.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/tests/MJOSTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

using MJGeometry::MJPoint3D;
using MJGeometry::MJTransformation3D;
using Faces = MorphCubeEffectProperties;

namespace
{
// The turn about Y is given in radians and the turns about Z in degrees, so only the former needs
// this.
constexpr double ms_pi = 3.141592653589793;

// A definition of any size.
class CubeTestObject : public ZANPublishTestObject
{
public:
    // The cube cuts its pictures from this rectangle, so a test picks the size of a picture
    // through m_rect alone. The default is 1000 twips square and centred on the origin.
    MJDrawRect GetBoundingRectTwips() override { return m_rect; }
    MJDrawRect m_rect{-500, -500, 500, 500};
};

// Holds a cube effect of eight frames on an instance of a 1000 twip object, all in one project
// file. A test edits the record through Edit, calls BuildTriangles to cut and place the faces from
// it, and then calls PrepareFrame or MovePoints for the frame it looks at. After a further edit
// the tests build again before they read placements or triangles.
class MorphCubeTest : public ::testing::Test
{
protected:
    MorphCubeTest()
    {
        m_object = Object(MJDrawRect(-500, -500, 500, 500));
        m_cube = MJAutoInterface2<MorphCubeEffect>(new MorphCubeEffect);
        m_cube->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_cube->SetEffectLength(8, nullptr);
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        m_instance->SetObject(m_object);
        // Faces that use the effect's object hold none themselves. They get their picture through
        // this instance, so the effect has to be in it before triangles are built.
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_cube), 0, nullptr);
    }
    ~MorphCubeTest() override
    {
        // Runs whether a test left triangles built, freed them itself or built none, so
        // FreeTriangles has to accept a second call and a cube that was not built.
        m_cube->FreeTriangles();
        m_cube->CleanUp();
        m_instance->CleanUp();
    }

    MJAutoInterface2<CubeTestObject> Object(const MJDrawRect& rect)
    {
        MJAutoInterface2<CubeTestObject> object(new CubeTestObject);
        object->m_rect = rect;
        // Inserting at the current total appends, so objects made earlier keep their index. The
        // fixture's own object is the first in the file.
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }
    // Changes the cube's record as a panel would, without a command.
    template <typename Change> void Edit(Change change)
    {
        // SetProperties takes a holder, so the change is made to a copy of the record and the copy
        // handed over. The cube's own record is not touched until then.
        MJAutoPtr2<MorphCubeEffectProperties> record(
            new MorphCubeEffectProperties(m_cube->GetProperties()));
        change(*record);
        m_cube->SetProperties(record, nullptr);
    }
    // Flat: no tilt and full size, so that faces lie on the cube's sides.
    void Flat()
    {
        // With both tilts at 0 and the scale at 100, the half edge is the plain 0.8 of half the
        // object's smaller side, 400 for the fixture's object. The direction stays at its default
        // of 0.
        Edit(
            [](MorphCubeEffectProperties& p)
            {
                p.m_axisAngleX = 0;
                p.m_axisAngleZ = 0;
                p.m_scale = 100;
            });
    }
    int Reserve()
    {
        MJSWFEditorMovie movie;
        ZANPublishContext context(movie, {});
        // Both start at -1, which no correct answer gives, so a value left unset fails a check.
        // The callers ask while no triangles are built, and compare the answer with the number
        // that a build gives.
        int below = -1, above = -1;
        m_cube->GetExtraPublishDepthLevels(context, below, above);
        EXPECT_EQ(below, 0);
        return above;
    }
    std::vector<int> TrianglesPerFace() const
    {
        // A face without triangles keeps its 0. The index is not checked, so m_faceIndex has to
        // lie in 0 to 5.
        std::vector<int> counts(6, 0);
        for (int i = 0; i < m_cube->GetNumberOfTriangles(); ++i)
            ++counts[static_cast<size_t>(m_cube->GetTriangle(i)->m_faceIndex)];
        return counts;
    }
    static MJDrawRect Bounds() { return MJDrawRect(-500, -500, 500, 500); }

    // Declared before the handles below, so it is destroyed after them.
    ZANFile m_file;
    MJAutoInterface2<CubeTestObject> m_object;
    MJAutoInterface2<MorphCubeEffect> m_cube;
    MJAutoInterface2<ZANObjectInstance> m_instance;
};

// The tolerance is in twips and allows for the rounding of sines, cosines and scale factors,
// nothing more.
void ExpectNear(const MJPoint3D& a, const MJPoint3D& b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}
} // namespace

TEST_F(MorphCubeTest, ANewCubeShowsItsObjectOnEveryFaceTurnedAndScaledByDefault)
{
    const MorphCubeEffectProperties& p = m_cube->GetProperties();
    for (int f = 0; f < 6; ++f)
    {
        const MorphCubeFace& face = p.m_faces[static_cast<size_t>(f)];
        EXPECT_TRUE(face.m_usesEffectObject) << f;
        EXPECT_FALSE(face.m_object) << f;
        EXPECT_EQ(face.m_pictureRotation, 0) << f;
        // m_sameAs holds the number of the face whose picture is shown, 0 to 5, or 6 for a picture
        // of the face's own. Face 0 has 6 and is its own source; faces 1 to 5 have 0, so
        // GetSourceFace gives 0 for all six.
        EXPECT_EQ(face.m_sameAs, f == 0 ? 6 : 0) << "Top has its own picture, the rest are Top's";
        EXPECT_EQ(p.GetSourceFace(f), 0);
    }
    EXPECT_EQ(p.m_axisAngleX, 45);
    EXPECT_EQ(p.m_axisAngleZ, 35);
    EXPECT_EQ(p.m_direction, 0);
    EXPECT_EQ(p.m_scale, 75);
    EXPECT_EQ(p.m_grid.m_maximumTriangles, 16);
    EXPECT_TRUE(p.m_grid.m_intelligent);
    EXPECT_FALSE(p.m_lighting.m_useLighting);

    // Every face is cut from the object, trimmed by a pixel; one depth each.
    m_cube->BuildTriangles(nullptr);
    const std::vector<int> counts = TrianglesPerFace();
    for (int f = 0; f < 6; ++f)
    {
        // The six faces show one picture on one grid, so they are cut into equally many triangles.
        EXPECT_EQ(counts[static_cast<size_t>(f)], counts[0]) << f;
        // A pixel is 20 twips, taken off the right and bottom edges: 500 becomes 480, and the
        // picture is 980 twips each way.
        EXPECT_EQ(m_cube->GetFaceRect(f), MJDrawRect(-500, -500, 480, 480)) << f;
    }
    EXPECT_GT(counts[0], 0);
    m_cube->FreeTriangles();
    // Without lighting a triangle needs one depth, so the reserve is the triangle count of the
    // whole cube. With lighting it doubles, as the test of the lit cube shows.
    EXPECT_EQ(Reserve(), 6 * counts[0]);
}

// Checks the placements before any turn. Y grows downwards, so Top lies at -400 and Bottom at 400,
// and Front is on the positive side of Z.
TEST_F(MorphCubeTest, EachFaceLiesOnItsSideOfTheCube)
{
    Flat();
    m_cube->BuildTriangles(nullptr);
    // The object is 1000 twips: half the smaller side is 500, the half edge
    // 0.8 of that.
    const double h = 400;
    const struct
    {
        // Each row names a face, the axis it is square to (0 for x, 1 for y, 2 for z) and the
        // coordinate that its whole plane shares on that axis.
        int face;
        int axis;
        double value;
    } sides[] = {{Faces::Top, 1, -h},  {Faces::Bottom, 1, h}, {Faces::Left, 0, -h},
                 {Faces::Right, 0, h}, {Faces::Front, 2, h},  {Faces::Back, 2, -h}};
    for (const auto& side : sides)
    {
        const MJTransformation3D& t = m_cube->GetFacePlacement(side.face);
        // These are the corners of the trimmed picture. Its 980 twips are stretched to the edge of
        // 800 and its centre at -10 moves to 0, so -500 lands on -400 and 480 on 400.
        for (const MJPoint3D corner : {MJPoint3D(-500, -500, 0), MJPoint3D(480, -500, 0),
                                       MJPoint3D(480, 480, 0), MJPoint3D(-500, 480, 0)})
        {
            const MJPoint3D p = t.Transform(corner);
            const double on[3] = {p.x, p.y, p.z};
            // The signed value tells the face from the one opposite. The loop below then asks for
            // 400 in size on each axis, which puts the point on a corner of the cube but leaves
            // open which one; the front's corner further down settles that for one face.
            EXPECT_NEAR(on[side.axis], side.value, 1e-9) << "face " << side.face;
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(std::fabs(on[a]), h, 1e-9)
                    << "a corner of the cube, face " << side.face;
        }
    }
    // The front's picture is upright: its top left is the cube's.
    ExpectNear(m_cube->GetFacePlacement(Faces::Front).Transform(MJPoint3D(-500, -500, 0)),
               MJPoint3D(-h, -h, h), "front top left");
    // Turned by index 1 (180 degrees), it is upside down.
    Edit([](MorphCubeEffectProperties& p) { p.m_faces[Faces::Front].m_pictureRotation = 1; });
    // The turn of the picture is part of the placement, so the faces are placed anew before it is
    // read. Half a turn within the face sends (-400, -400) to (400, 400) and leaves z at 400.
    m_cube->BuildTriangles(nullptr);
    ExpectNear(m_cube->GetFacePlacement(Faces::Front).Transform(MJPoint3D(-500, -500, 0)),
               MJPoint3D(h, h, h), "turned front top left");
}

// The tilt and scale stay at their defaults here. They belong to the placement, and the frame's
// turn is applied after them, so a frame's transformation is the placement followed by the turn.
TEST_F(MorphCubeTest, FrameZeroIsUnturnedAndTheTurnReachesTwoPiTimesNMinusOneOverN)
{
    m_cube->BuildTriangles(nullptr);
    // Frame 7 of 8 stands at 2 pi * 7 / 8, or 315 degrees. The full 360 would look like frame 0,
    // so a repeated cube would show the same picture twice in a row.
    const int n = 8;
    const MJPoint3D corner(-500, -500, 0);
    for (int direction : {0, 30})
    {
        Edit([direction](MorphCubeEffectProperties& p) { p.m_direction = direction; });
        m_cube->BuildTriangles(nullptr);
        // PrepareFrame sets the frame that GetFaceFrameTransformation then answers for, so it has
        // to come first. At frame 0 the turn about Y is nothing and the two turns about Z cancel,
        // whatever the direction.
        m_cube->PrepareFrame(0, n, Bounds());
        for (int f = 0; f < 6; ++f)
            ExpectNear(m_cube->GetFaceFrameTransformation(f).Transform(corner),
                       m_cube->GetFacePlacement(f).Transform(corner), "frame 0");
        m_cube->PrepareFrame(n - 1, n, Bounds());
        // Builds the expected turn about an axis leaning by the direction: turn by the direction,
        // turn about Y, and turn back. At direction 0 this is a plain turn about Y; at 30 a
        // missing turn back would leave the cube rotated by 30 degrees.
        MJTransformation3D turn;
        turn.SetRotateZDegrees(direction);
        turn.AppendRotateY(2 * ms_pi * (n - 1) / n);
        turn.AppendRotateZDegrees(-direction);
        for (int f = 0; f < 6; ++f)
            ExpectNear(m_cube->GetFaceFrameTransformation(f).Transform(corner),
                       turn.Transform(m_cube->GetFacePlacement(f).Transform(corner)),
                       "last frame, direction " + std::to_string(direction));
    }
    // The corner's normal is the face's, of unit length.
    m_cube->PrepareFrame(3, n, Bounds());
    MJPoint3D position, normal;
    // The face's transformation scales as well as turns. A normal carried through it would change
    // length with the cube's size, so the length is checked and not just the direction.
    m_cube->Get3DPoint(position, MJDrawPoint(0, 0), 3, n, Bounds(), normal, 0);
    EXPECT_NEAR(std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z), 1.0,
                1e-12);
}

TEST_F(MorphCubeTest, AChosenWidePictureIsScaledByItsWidthAndCentredOnItsFace)
{
    Flat();
    // Twenty twips over round numbers each way, so that the trimmed picture is exactly 2000 by
    // 1000.
    MJAutoInterface2<CubeTestObject> wide = Object(MJDrawRect(0, 0, 2020, 1020));
    Edit(
        [&](MorphCubeEffectProperties& p)
        {
            MorphCubeFace& front = p.m_faces[Faces::Front];
            // A face shows a chosen object only with these three together: the effect's object
            // off, the object set, and 6 in m_sameAs. With another face's number there, the object
            // is held but that face's picture is shown.
            front.m_usesEffectObject = false;
            front.m_object = wide;
            front.m_sameAs = 6;
        });
    m_cube->BuildTriangles(nullptr);
    EXPECT_EQ(m_cube->GetFaceRect(Faces::Front), MJDrawRect(0, 0, 2000, 1000));
    // The edge (800) over the width (2000): 0.4, and the height reaches
    // only 400 of the 800.
    const MJTransformation3D& t = m_cube->GetFacePlacement(Faces::Front);
    // The picture's height of 1000 at a scale of 0.4 gives 400, so it runs from -200 to 200 on the
    // face. The width fills the edge, and z is that of the front side.
    ExpectNear(t.Transform(MJPoint3D(0, 0, 0)), MJPoint3D(-400, -200, 400), "top left");
    ExpectNear(t.Transform(MJPoint3D(2000, 1000, 0)), MJPoint3D(400, 200, 400), "bottom right");
    ExpectNear(t.Transform(MJPoint3D(1000, 500, 0)), MJPoint3D(0, 0, 400), "centre");
    // The face's triangles are cut from its own picture.
    for (int i = 0; i < m_cube->GetNumberOfTriangles(); ++i)
    {
        const MorphFlashTriangle& triangle = *m_cube->GetTriangle(i);
        if (triangle.m_faceIndex != Faces::Front)
            continue;
        // m_source holds points of the picture, before any placement. A triangle cut from the
        // effect's own object by mistake would have points down to -500 and fail the lower limits.
        for (const MJDrawPoint& s : triangle.m_source)
        {
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x, 2000);
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.y, 1000);
        }
    }
}

TEST_F(MorphCubeTest, FacesWithoutAPictureOrOfAPixelOrLessShowNothingAndDisturbNoOther)
{
    // Trimming by 20 twips leaves the first with a width of 0 and the second with a height of -5.
    // Neither has an area to cut, and a scale taken by dividing by such a width would have no use.
    MJAutoInterface2<CubeTestObject> thin = Object(MJDrawRect(0, 0, 20, 600));
    MJAutoInterface2<CubeTestObject> flat = Object(MJDrawRect(0, 0, 600, 15));
    Edit(
        [&](MorphCubeEffectProperties& p)
        {
            for (int f : {1, 2, 3})
            {
                p.m_faces[static_cast<size_t>(f)].m_usesEffectObject = false;
                p.m_faces[static_cast<size_t>(f)].m_sameAs = 6;
            }
            p.m_faces[1].m_object = thin;
            p.m_faces[2].m_object = flat;
            // Face 3 chose none.
        });
    m_cube->BuildTriangles(nullptr);
    const std::vector<int> counts = TrianglesPerFace();
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 0);
    // These show the effect's object still: Top has it as its own picture and the other two are
    // the same as Top.
    for (int f : {0, 4, 5})
        EXPECT_GT(counts[static_cast<size_t>(f)], 0) << f;
    // Moves the triangles with the empty faces present. The limit of 2000 is loose, as the object
    // itself reaches just 500 from the origin; it is there to catch points thrown far out by a
    // scale from an empty picture.
    m_cube->MovePoints(2, 8, Bounds(), MJGeometry::MJTransformation2D());
    for (int i = 0; i < m_cube->GetNumberOfTriangles(); ++i)
        for (const MJDrawPoint& d : m_cube->GetTriangle(i)->m_destination)
        {
            EXPECT_LT(std::abs(d.x), 2000) << i;
            EXPECT_LT(std::abs(d.y), 2000) << i;
        }
}

TEST_F(MorphCubeTest, EveryFaceThatHoldsAnObjectCountsIsRemappedAndHeld)
{
    MJAutoInterface2<CubeTestObject> kept = Object(MJDrawRect(0, 0, 400, 400));
    MJAutoInterface2<CubeTestObject> other = Object(MJDrawRect(0, 0, 400, 400));
    Edit(
        [&](MorphCubeEffectProperties& p)
        {
            // Face 2 chose an object and then became the same as face 1:
            // it still holds its object.
            p.m_faces[2].m_usesEffectObject = false;
            p.m_faces[2].m_object = kept;
            p.m_faces[2].m_sameAs = 1;
            p.m_faces[4].m_usesEffectObject = false;
            p.m_faces[4].m_object = kept;
            p.m_faces[4].m_sameAs = 6;
        });
    // Faces 2 and 4 hold the object, so it counts twice. The count goes by what a face holds, not
    // by what it shows: face 2 displays face 1's picture and counts all the same.
    EXPECT_EQ(m_cube->TestUsesObject(MJAutoInterface2<const ZANObject>(kept), true), 2);
    EXPECT_EQ(m_cube->TestUsesObject(MJAutoInterface2<const ZANObject>(other), true), 0);
    EXPECT_EQ(m_cube->TestUsesObject(MJAutoInterface2<const ZANObject>(m_object), true), 0)
        << "the effect's own object is the instance's to count";
    std::vector<MJAutoInterface2<ZANObject>> held;
    m_cube->GetHeldObjects(held);
    // One entry for each face that holds an object. The same object is listed twice and not
    // merged, in step with the count above.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].Get(), kept.Get());

    ZANPointerMap map(true);
    map.AddObjectMapping(MJAutoInterface2<const ZANObject>(kept), other);
    // Both holders have to change, including face 2, which does not show its object at present.
    // Were it passed over, it would go on pointing to the replaced object.
    m_cube->RemapPointers(map);
    EXPECT_EQ(m_cube->GetProperties().m_faces[2].m_object.Get(), other.Get());
    EXPECT_EQ(m_cube->GetProperties().m_faces[4].m_object.Get(), other.Get());

    // A copy shares the faces' objects until it is remapped.
    ZANPointerMap copying(true);
    // This map has no entry for the object, so the copy's faces keep pointing to the one that the
    // first cube's faces hold.
    MJAutoInterface2<ZANEffect> copy = m_cube->CreateCopy(copying);
    auto* cube = dynamic_cast<MorphCubeEffect*>(copy.Get());
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetProperties().m_faces[4].m_object.Get(), other.Get());
    EXPECT_EQ(cube->GetProperties().m_axisAngleX, 45);
    // The copy was not inserted in the fixture's instance, so the fixture's destructor does not
    // reach it and the test cleans it up itself.
    copy->CleanUp();
}

TEST_F(MorphCubeTest, TheRecordKeepsItsFacesObjectsByIndexThroughTheProjectFile)
{
    MJAutoInterface2<CubeTestObject> b = Object(MJDrawRect(0, 0, 400, 400));
    MJAutoInterface2<CubeTestObject> c = Object(MJDrawRect(0, 0, 400, 400));
    // The values differ from the defaults, so a field that Read skipped would show. Face 3 both
    // holds an object and is the same as face 1, and has to come back with both.
    MorphCubeEffectProperties written;
    written.m_faces[1].m_usesEffectObject = false;
    written.m_faces[1].m_object = b;
    written.m_faces[1].m_sameAs = 6;
    written.m_faces[1].m_pictureRotation = 2;
    written.m_faces[3].m_usesEffectObject = false;
    written.m_faces[3].m_object = c;
    written.m_faces[3].m_sameAs = 1;
    written.m_faces[5].m_pictureRotation = 3;
    written.m_axisAngleX = -10;
    written.m_axisAngleZ = 200;
    written.m_direction = 90;
    written.m_scale = 150;
    written.m_grid.m_intelligent = false;
    written.m_grid.m_across = 3;
    written.m_lighting.m_useLighting = true;
    written.m_lighting.m_brightness = 80;

    MJOSTestFolder folder;
    const std::string path = folder.Join("cube.zan");
    {
        // The file is opened over the project, whose list of objects turns a saved index back into
        // the object. Reading goes through the same project, so the pointers can be compared
        // directly.
        ZANStructuredFile file(&m_file);
        ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
        written.Write(&file);
        // A record cut short after its first face's object index.
        {
            // The folder ends with its scope, which has to close before the file does. It holds
            // one bool and one index where a full record goes on for all six faces, the angles and
            // the settings.
            ZANStructuredFolder damaged(file, 0);
            file.WriteBool(false);
            file.WriteInt(99);
        }
        file.Close();
    }
    ZANStructuredFile file(&m_file);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    MorphCubeEffectProperties read;
    // Neither the default nor the value written, so 150 afterwards can have come from the file
    // alone.
    read.m_scale = 1;
    read.Read(&file);
    for (int f = 0; f < 6; ++f)
    {
        const MorphCubeFace& a = written.m_faces[static_cast<size_t>(f)];
        const MorphCubeFace& r = read.m_faces[static_cast<size_t>(f)];
        EXPECT_EQ(r.m_usesEffectObject, a.m_usesEffectObject) << f;
        EXPECT_EQ(r.m_object.Get(), a.m_object.Get()) << f;
        EXPECT_EQ(r.m_sameAs, a.m_sameAs) << f;
        EXPECT_EQ(r.m_pictureRotation, a.m_pictureRotation) << f;
    }
    EXPECT_EQ(read.m_axisAngleX, 350) << "angles are taken modulo 360";
    EXPECT_EQ(read.m_axisAngleZ, 200);
    EXPECT_EQ(read.m_direction, 90);
    EXPECT_EQ(read.m_scale, 150);
    EXPECT_EQ(read.m_grid, written.m_grid);
    EXPECT_EQ(read.m_lighting, written.m_lighting);

    // Reads into the record just filled, not a new one. The scale goes from 150 to 75, so a failed
    // read resets the record and does not leave the earlier values in it.
    read.Read(&file);
    EXPECT_EQ(read.m_scale, 75) << "a record cut short gives the defaults";
    // The cut record says false for this face before it ends. True here means that the fields
    // already read are dropped along with the missing ones.
    EXPECT_TRUE(read.m_faces[0].m_usesEffectObject);
    EXPECT_FALSE(read.m_lighting.m_useLighting);
    file.Close();
}

namespace
{
// The cube's record as Write lays it out, but with the object index 99 (which
// the project does not hold) for face badFace, and the grid or lighting
// folder holding one bool when damaged.
void WriteCube(ZANStructuredFile& file, const MorphCubeEffectProperties& p, int badFace,
               bool damagedGrid, bool damagedLighting)
{
    // The folder stays open until the function returns, so the grid and lighting folders are
    // written inside it.
    ZANStructuredFolder folder(file, 0);
    ZANObjectPersistanceMap& objects = file.GetObjectPersistanceMap();
    for (int f = 0; f < 6; ++f)
    {
        const MorphCubeFace& face = p.m_faces[static_cast<size_t>(f)];
        file.WriteBool(face.m_usesEffectObject);
        // The index is written for faces that do not use the effect's object and left out for the
        // rest, so the layout depends on the bool before it. badFace therefore has an effect only
        // when it names a face with that bool off.
        if (!face.m_usesEffectObject)
            file.WriteInt(f == badFace ? 99 : objects.GetObjectIndex(face.m_object.Get()));
        file.WriteInt(face.m_sameAs);
        file.WriteInt(face.m_pictureRotation);
    }
    file.WriteInt(p.m_axisAngleX);
    file.WriteInt(p.m_axisAngleZ);
    file.WriteInt(p.m_direction);
    file.WriteInt(p.m_scale);
    // Writes a folder with a single bool in place of the settings. The folder gives the damage an
    // end, so a reader can go on with whatever follows it.
    const auto damaged = [&]
    {
        ZANStructuredFolder part(file, 0);
        file.WriteBool(true);
    };
    if (damagedGrid)
        damaged();
    else
        p.m_grid.WriteGridSettings(&file);
    if (damagedLighting)
        damaged();
    else
        p.m_lighting.WriteLightingSettings(&file);
}

// Objects are compared as pointers, so an equal looking object at another index would not pass.
void ExpectSameCube(const MorphCubeEffectProperties& read, const MorphCubeEffectProperties& want)
{
    for (size_t f = 0; f < 6; ++f)
    {
        EXPECT_EQ(read.m_faces[f].m_usesEffectObject, want.m_faces[f].m_usesEffectObject) << f;
        EXPECT_EQ(read.m_faces[f].m_object.Get(), want.m_faces[f].m_object.Get()) << f;
        EXPECT_EQ(read.m_faces[f].m_sameAs, want.m_faces[f].m_sameAs) << f;
        EXPECT_EQ(read.m_faces[f].m_pictureRotation, want.m_faces[f].m_pictureRotation) << f;
    }
    EXPECT_EQ(read.m_axisAngleX, want.m_axisAngleX);
    EXPECT_EQ(read.m_axisAngleZ, want.m_axisAngleZ);
    EXPECT_EQ(read.m_direction, want.m_direction);
    EXPECT_EQ(read.m_scale, want.m_scale);
    EXPECT_EQ(read.m_grid, want.m_grid);
    EXPECT_EQ(read.m_lighting, want.m_lighting);
}
} // namespace

// Writes one damaged record for each case and checks that the damaged part alone falls back while
// the rest is read as written. Each file also holds a second, undamaged record, which shows that
// the reader leaves the first at its proper end.
TEST_F(MorphCubeTest, AFaceNamingNoObjectADamagedFolderOrAValueBeyondThePanelLosesOnlyItself)
{
    MorphCubeEffectProperties sound;
    sound.m_faces[1].m_usesEffectObject = false;
    sound.m_faces[1].m_object = Object(MJDrawRect(0, 0, 400, 400));
    sound.m_faces[1].m_sameAs = 6;
    sound.m_faces[4].m_usesEffectObject = false;
    sound.m_faces[4].m_object = Object(MJDrawRect(0, 0, 200, 400));
    sound.m_faces[4].m_sameAs = 6;
    sound.m_faces[4].m_pictureRotation = 3;
    sound.m_axisAngleX = 10;
    sound.m_direction = 90;
    sound.m_scale = 150;
    sound.m_grid.m_maximumTriangles = 30;
    sound.m_lighting.m_useLighting = true;
    sound.m_lighting.m_brightness = 80;

    const MorphCubeEffectProperties d;
    struct Case
    {
        const char* what;
        // Damage changes the record that is written, and expect changes a second copy of the same
        // sound record into what Read should give. The two start out equal, so a case names just
        // the fields it touches.
        std::function<void(MorphCubeEffectProperties&)> damage, expect;
        // The number of report items for the whole file, both records together. The sound record
        // must add none.
        int lines;
        // No face has the number -1, so by default each index is written as it is.
        int badFace = -1;
        bool damagedGrid = false, damagedLighting = false;
    };
    const Case cases[] = {
        {"the Front face names object 99", [](MorphCubeEffectProperties&) {},
         [](MorphCubeEffectProperties& p) { p.m_faces[4].m_object = nullptr; }, 1, 4},
        {"Top the same as Left, Bottom the same as face 7",
         [](MorphCubeEffectProperties& p)
         {
             // 2 is a valid choice for other faces, but Top has to have its own picture and goes
             // back to 6. For Bottom, 7 is beyond the range and gives the default of 0. Each of
             // the two repairs is reported.
             p.m_faces[0].m_sameAs = 2;
             p.m_faces[1].m_sameAs = 7;
         },
         [](MorphCubeEffectProperties& p)
         {
             p.m_faces[0].m_sameAs = 6;
             p.m_faces[1].m_sameAs = 0;
         },
         2},
        {"scale 0", [](MorphCubeEffectProperties& p) { p.m_scale = 0; },
         [](MorphCubeEffectProperties& p) { p.m_scale = 75; }, 1},
        {"scale 201", [](MorphCubeEffectProperties& p) { p.m_scale = 201; },
         [](MorphCubeEffectProperties& p) { p.m_scale = 75; }, 1},
        {"angles -10, 370 and -90",
         [](MorphCubeEffectProperties& p)
         {
             // Angles have no wrong values, they are brought into 0 to 359: -10 gives 350, 370
             // gives 10 and -90 gives 270. Nothing is lost, so nothing is reported.
             p.m_axisAngleX = -10;
             p.m_axisAngleZ = 370;
             p.m_direction = -90;
         },
         [](MorphCubeEffectProperties& p)
         {
             p.m_axisAngleX = 350;
             p.m_axisAngleZ = 10;
             p.m_direction = 270;
         },
         0},
        {"a budget of 16,711,730 triangles",
         [](MorphCubeEffectProperties& p) { p.m_grid.m_maximumTriangles = 16711730; },
         [](MorphCubeEffectProperties& p) { p.m_grid.m_maximumTriangles = 16; }, 1},
        {"a damaged grid folder", [](MorphCubeEffectProperties&) {},
         [d](MorphCubeEffectProperties& p) { p.m_grid = d.m_grid; }, 1, -1, true},
        {"a damaged lighting folder", [](MorphCubeEffectProperties&) {},
         [d](MorphCubeEffectProperties& p) { p.m_lighting = d.m_lighting; }, 1, -1, false, true},
    };
    // The sound record has 30 triangles and lighting on. The defaults have to differ from these,
    // or a part that fell back could not be told from one that was read.
    ASSERT_EQ(d.m_grid.m_maximumTriangles, 16);
    ASSERT_FALSE(d.m_lighting.m_useLighting);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MorphCubeEffectProperties damaged = sound;
        c.damage(damaged);
        MorphCubeEffectProperties expected = sound;
        c.expect(expected);
        MJOSTestFolder folder;
        const std::string path = folder.Join("cube.zan");
        {
            ZANStructuredFile file(&m_file);
            ASSERT_TRUE(file.OpenWrite(path.c_str(), nullptr));
            WriteCube(file, damaged, c.badFace, c.damagedGrid, c.damagedLighting);
            // Follows the damaged record in the same file. If Read stopped in the middle of the
            // first, this one would be read from the wrong place.
            sound.Write(&file);
            file.Close();
        }
        MJReportList report;
        ZANStructuredFile file(&m_file);
        ASSERT_TRUE(file.OpenRead(path.c_str(), &report));
        MorphCubeEffectProperties read;
        read.Read(&file);
        ExpectSameCube(read, expected);
        read.Read(&file);
        ExpectSameCube(read, sound);
        file.Close();
        // Counted after both reads, so an extra line from the sound record would show here too.
        EXPECT_EQ(report.GetTotalItems(), c.lines);
    }
}

TEST_F(MorphCubeTest, ALitCubeLaysAShadowOverEachTriangleWithinItsReserve)
{
    Edit([](MorphCubeEffectProperties& p) { p.m_lighting.m_useLighting = true; });
    // Asked before the triangles exist, and compared below with what the build really makes: one
    // depth for each triangle and one for its shadow.
    const int reserve = Reserve();
    m_cube->BuildTriangles(nullptr);
    const int n = m_cube->GetNumberOfTriangles();
    ASSERT_GT(n, 0);
    EXPECT_EQ(m_cube->GetNumberOfShadows(), n);
    EXPECT_EQ(reserve, 2 * n);
    // The turn changes which triangles lie in front, and so the order of the depths. The range
    // they are given from has to stay the same in each frame.
    for (int frame : {0, 3})
    {
        m_cube->MovePoints(frame, 8, Bounds(), MJGeometry::MJTransformation2D());
        std::set<int> depths;
        // The list holds triangles and shadows together. With 2n different depths inside a range
        // of 2n, no two objects share one and none is left over.
        for (ZANEffectBaseObject* placed : m_cube->GetPlacingList())
        {
            EXPECT_GE(placed->m_depth, m_cube->GetFirstDepth());
            EXPECT_LT(placed->m_depth, m_cube->GetFirstDepth() + reserve);
            depths.insert(placed->m_depth);
        }
        EXPECT_EQ(static_cast<int>(depths.size()), 2 * n) << "each depth once";
    }
    // The shadow sorts twenty units in front of its triangle.
    EXPECT_EQ(m_cube->GetShadowDepthOffset(), 20.0);
}

TEST_F(MorphCubeTest, FixedGridsBeyondSixTimesTheBudgetAreAllReservedAndPlaced)
{
    Edit(
        [](MorphCubeEffectProperties& p)
        {
            // With the intelligent grid off, the counts across and down decide and the budget of
            // 16 does not. Ten by ten cells of two triangles make 200 for each face and 1200 for
            // the cube, far beyond 6 * 16 = 96.
            p.m_grid.m_intelligent = false;
            p.m_grid.m_across = 10;
            p.m_grid.m_down = 10;
        });
    const int reserve = Reserve();
    EXPECT_EQ(reserve, 6 * 200);
    m_cube->BuildTriangles(nullptr);
    m_cube->MovePoints(5, 8, Bounds(), MJGeometry::MJTransformation2D());
    std::set<int> depths;
    for (int i = 0; i < m_cube->GetNumberOfTriangles(); ++i)
        depths.insert(m_cube->GetTriangle(i)->m_depth);
    EXPECT_EQ(static_cast<int>(depths.size()), 1200);
    // With 1200 different depths counted above, the first and the last of the reserve being in use
    // means that it is filled without a gap.
    EXPECT_EQ(*depths.begin(), m_cube->GetFirstDepth());
    EXPECT_EQ(*depths.rbegin(), m_cube->GetFirstDepth() + reserve - 1);
}

TEST_F(MorphCubeTest, TheStageHasAPictureForEachFaceWithItsOwn)
{
    MJAutoInterface2<CubeTestObject> b = Object(MJDrawRect(0, 0, 400, 400));
    MJVEDrawBuffer target;
    ASSERT_TRUE(target.Create(200, 200, 32, nullptr));
    ZANDrawInfo info(MJVEDisplayInfo{100, 100, 10000}, &target.GetDC());
    // The drawing info refers to the buffer as well as to its DC, and owns neither here, so the
    // buffer is declared first and outlives it.
    info.m_drawBuffer = &target;
    m_cube->BeginPreview(info);
    // Faces 1 to 5 take their picture from Top, so one surface serves all six.
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(m_cube->HasPreviewSurface(f), f == 0) << f;
    m_cube->EndPreview();
    Edit(
        [&](MorphCubeEffectProperties& p)
        {
            p.m_faces[3].m_usesEffectObject = false;
            p.m_faces[3].m_object = b;
            p.m_faces[3].m_sameAs = 6;
            // Face 5 has its own picture by m_sameAs but no object, so there is nothing to draw a
            // surface from. Face 3 has both and gets one.
            p.m_faces[5].m_usesEffectObject = false;
            p.m_faces[5].m_sameAs = 6;
        });
    m_cube->BeginPreview(info);
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(m_cube->HasPreviewSurface(f), f == 0 || f == 3) << f;
    m_cube->EndPreview();
    // The surfaces last from BeginPreview to EndPreview, and none may be left after it.
    for (int f = 0; f < 6; ++f)
        EXPECT_FALSE(m_cube->HasPreviewSurface(f));
}

namespace
{
// The panel over a cube on a 1000 twip object of a project, in a window.
class MorphCubePanelTest : public MJGuiTest, public ZANEffectEditControlOwner
{
protected:
    // Builds from the outside in: the application's services, the project and the cube on its
    // instance, then the window, and last the panel over the cube. The fixture is the panel's
    // owner, so the panel's notices reach the two counters.
    void SetUp() override
    {
        MJGuiTest::SetUp();
        m_app = std::make_unique<ZANEditorApp>();
        m_app->InitialiseHostServices();
        // The script is shared by the tests of the program, not held by the fixture. It is emptied
        // here and again in TearDown, so answers and run counts do not pass from one test to the
        // next.
        MorphTestChooser::GetScript() = MorphTestChooser::Script();
        m_object = Object();
        m_other = Object();
        m_cube = MJAutoInterface2<MorphCubeEffect>(new MorphCubeEffect);
        m_cube->InsertPlacement(ZANPublishPlacement(0), 0, nullptr);
        m_instance = MJAutoInterface2<ZANObjectInstance>(new ZANObjectInstance);
        m_instance->SetObject(m_object);
        m_instance->InsertEffect(MJAutoInterface2<ZANEffect>(m_cube), 0, nullptr);
        ASSERT_TRUE(m_parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                      MJDrawRect(0, 0, 600, 400), nullptr, 0));
        ASSERT_TRUE(m_cube->CreateEditControl(m_holder));
        ASSERT_TRUE(m_holder->Create(MJDrawRect(0, 0, 520, 340), &m_parent, this));
        m_panel = dynamic_cast<MorphCubeEffectControl*>(m_holder.Get());
        ASSERT_NE(m_panel, nullptr);
    }
    void TearDown() override
    {
        // The panel goes first, while its parent window and the cube it works on still exist.
        // m_panel points into the holder and must not be used after this.
        m_holder.Reset(nullptr);
        m_parent.DestroyWindow();
        m_cube->CleanUp();
        m_instance->CleanUp();
        MorphTestChooser::GetScript() = MorphTestChooser::Script();
        m_app.reset();
        MJGuiTest::TearDown();
    }
    // The counters tell a finished change from one still under way, such as a slider being
    // dragged.
    void EffectChanged(ZANEffectEditControl*) override { ++m_changed; }
    void EffectChanging(ZANEffectEditControl*) override { ++m_changing; }

    MJAutoInterface2<CubeTestObject> Object()
    {
        MJAutoInterface2<CubeTestObject> object(new CubeTestObject);
        m_file.InsertObject(object, m_file.GetTotalObjects(), nullptr);
        return object;
    }
    void Install(const MorphCubeEffectProperties& record)
    {
        // The cube gets a copy, and the panel then loads its working record from the cube. This
        // sends no notice: the test that installs a record counts a single change for its later
        // choice.
        MJAutoPtr2<MorphCubeEffectProperties> holder(new MorphCubeEffectProperties(record));
        m_cube->SetProperties(holder, nullptr);
        m_panel->UpdateFromEffect();
    }
    // The same-as choices the combo offers, as face numbers.
    std::vector<int> Choices()
    {
        // The face number is kept as each item's data, because the position in the list does not
        // give it. With faces 0 and 3 on offer, face 3 would be at position 1.
        std::vector<int> faces;
        MJComboBox* combo = m_panel->GetSameAsCombo();
        for (int i = 0; i < combo->GetCount(); ++i)
            faces.push_back(static_cast<int>(
                combo->SendMessage(MJCB::GetItemData, static_cast<std::uintptr_t>(i))));
        return faces;
    }
    void ChooseSameAs(int face)
    {
        MJComboBox* combo = m_panel->GetSameAsCombo();
        const std::vector<int> faces = Choices();
        const auto at = std::find(faces.begin(), faces.end(), face);
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with the choice unmade.
        ASSERT_NE(at, faces.end());
        combo->SetCurSel(static_cast<int>(at - faces.begin()));
        // Selecting the item and telling the panel are two steps. The command message is sent here
        // as the combo would send it when a user picks an item.
        m_panel->GetWnd()->SendMessage(
            MJMsg::Command,
            MJMakeCommandParam(MorphCubeEffectControl::ms_same_as_id, MJCBN::SelChange),
            combo->GetHandle());
    }

    std::unique_ptr<ZANEditorApp> m_app;
    ZANFile m_file;
    MJAutoInterface2<CubeTestObject> m_object;
    MJAutoInterface2<CubeTestObject> m_other;
    MJAutoInterface2<MorphCubeEffect> m_cube;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJWnd m_parent;
    MJAutoPtr2<ZANEffectEditControl> m_holder;
    // Borrowed from m_holder, which owns the control.
    MorphCubeEffectControl* m_panel = nullptr;
    int m_changed = 0;
    int m_changing = 0;
};
} // namespace

TEST_F(MorphCubePanelTest, TopOffersNoSameAsAndOtherFacesOfferTheFacesWithTheirOwnPicture)
{
    EXPECT_EQ(m_panel->GetSelectedFace(), 0);
    EXPECT_FALSE(m_panel->GetSameAsCombo()->IsWindowVisible()) << "Top's picture is its own";
    EXPECT_EQ(m_panel->GetPreview()->GetObject().Get(), m_object.Get());
    EXPECT_EQ(m_panel->GetAngleControl(MorphCubeEffectControl::ms_angle_x_id)->GetAngle(), 45);
    EXPECT_EQ(m_panel->GetAngleControl(MorphCubeEffectControl::ms_angle_z_id)->GetAngle(), 35);
    EXPECT_EQ(m_panel->GetScaleSlider()->GetPos(), 75);
    m_panel->SelectFace(3);
    EXPECT_TRUE(m_panel->GetSameAsCombo()->IsWindowVisible());
    // Top alone has its own picture in a new record. A face that is itself the same as another is
    // not offered, so a reference leads straight to a picture.
    EXPECT_EQ(Choices(), std::vector<int>{0});
    EXPECT_EQ(m_panel->GetSameAsCombo()->GetCurSel(), 0) << "face 3 shows Top's picture";
    EXPECT_EQ(m_panel->GetSameAsCombo()->GetLBText(0), "Same as Top");
    // Selecting a face and filling its controls is not an edit, so the owner hears nothing.
    EXPECT_EQ(m_changed, 0);
}

TEST_F(MorphCubePanelTest, PointingAFaceElsewhereTakesTheFacesThatSharedItsPictureAlong)
{
    MorphCubeEffectProperties record;
    // Faces 1 and 2 get their own pictures, faces 3 and 4 share that of face 2, and face 5 stays
    // with Top.
    record.m_faces[1].m_sameAs = 6;
    record.m_faces[2].m_sameAs = 6;
    record.m_faces[3].m_sameAs = 2;
    record.m_faces[4].m_sameAs = 2;
    Install(record);
    m_panel->SelectFace(2);
    // The faces with their own picture are 0, 1 and 2, and the selected face is left out of its
    // own list.
    EXPECT_EQ(Choices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m_panel->GetSameAsCombo()->GetCurSel(), -1) << "its own picture";
    ChooseSameAs(1);
    const MorphCubeEffectProperties& working = m_panel->GetWorkingProperties();
    EXPECT_EQ(working.m_faces[2].m_sameAs, 1);
    // Once face 2 is the same as face 1 it has no picture to lend, so faces 3 and 4 move on to 1
    // as well. Left at 2 they would refer to a face that refers to another.
    EXPECT_EQ(working.m_faces[3].m_sameAs, 1);
    EXPECT_EQ(working.m_faces[4].m_sameAs, 1);
    EXPECT_EQ(working.m_faces[5].m_sameAs, 0);
    EXPECT_EQ(working.m_faces[0].m_sameAs, 6);
    // Three faces moved, but the owner gets one notice for the one choice.
    EXPECT_EQ(m_changed, 1);
    // The effect takes a copy of the working record.
    m_panel->ApplyToEffect(nullptr);
    EXPECT_EQ(m_cube->GetProperties().m_faces[3].m_sameAs, 1);
}

TEST_F(MorphCubePanelTest, ChoosingAnObjectGivesTheFaceItsOwnPictureAndCancelChangesNothing)
{
    MorphTestChooser::Register(*m_app);
    MorphTestChooser::Script& script = MorphTestChooser::GetScript();
    script.m_result.m_choice = ZANObjectChooserResult::ChoiceObject;
    script.m_result.m_object = m_other;
    m_panel->SelectFace(4);
    m_panel->OnChangeObject();
    ASSERT_EQ(script.m_runs, 1);
    // The request of the cube: the definitions and the default object, the
    // effect's own object left out.
    EXPECT_EQ(script.m_info.m_flags, 7);
    EXPECT_EQ(script.m_info.m_file, &m_file);
    EXPECT_EQ(script.m_info.m_defaultObject.Get(), m_object.Get());
    EXPECT_EQ(script.m_info.m_excludedObject.Get(), m_object.Get());
    EXPECT_EQ(script.m_info.m_effect.Get(), m_cube.Get());
    EXPECT_EQ(script.m_info.m_description, MJString("Object that the Cube effect is on"));
    EXPECT_EQ(script.m_started.m_choice, ZANObjectChooserResult::ChoiceDefault)
        << "face 4 shows Top's picture, the effect's object";
    // This reference is used before the chooser runs again; the later checks fetch the working
    // record anew.
    const MorphCubeFace& face = m_panel->GetWorkingProperties().m_faces[4];
    EXPECT_FALSE(face.m_usesEffectObject);
    EXPECT_EQ(face.m_object.Get(), m_other.Get());
    EXPECT_EQ(face.m_sameAs, 6);
    EXPECT_EQ(m_panel->GetPreview()->GetObject().Get(), m_other.Get());
    EXPECT_EQ(m_changed, 1);

    // Cancelled: nothing changes.
    script.m_answer = false;
    // A result that differs from the face's object is left in the script, so the checks below
    // would notice if it were taken in spite of the cancel.
    script.m_result.m_object = m_object;
    m_panel->OnChangeObject();
    // The chooser still ran, and it opened on what the face now holds, not on the default as the
    // first time.
    EXPECT_EQ(script.m_started.m_choice, ZANObjectChooserResult::ChoiceObject);
    EXPECT_EQ(script.m_started.m_object.Get(), m_other.Get());
    EXPECT_EQ(m_panel->GetWorkingProperties().m_faces[4].m_object.Get(), m_other.Get());
    EXPECT_EQ(m_changed, 1);

    // "None" empties the face.
    script.m_answer = true;
    script.m_result = ZANObjectChooserResult();
    m_panel->OnChangeObject();
    // Empty means no object and the effect's object still off. Were the bool turned back on, the
    // face would show the effect's object again and not nothing.
    EXPECT_FALSE(m_panel->GetWorkingProperties().m_faces[4].m_object);
    EXPECT_FALSE(m_panel->GetWorkingProperties().m_faces[4].m_usesEffectObject);
}

TEST_F(MorphCubePanelTest, WithoutAChooserChangeDoesNothing)
{
    // No chooser is registered with this test's application. The request has to end quietly, with
    // no run and no notice.
    m_panel->SelectFace(1);
    m_panel->OnChangeObject();
    EXPECT_EQ(MorphTestChooser::GetScript().m_runs, 0);
    EXPECT_EQ(m_changed, 0);
}

TEST_F(MorphCubePanelTest, TheScaleSlidersTopAndBottomCodesChangeNothing)
{
    MJCustomSliderCtrl* slider = m_panel->GetScaleSlider();
    // Puts the slider at 120 while the record still has 75, so any code that makes the panel read
    // the slider shows up in the record.
    slider->SetPos(120, false);
    for (unsigned request : {MJSB::Top, MJSB::Bottom})
        m_panel->GetWnd()->SendMessage(MJMsg::HScroll, request, slider->GetHandle());
    EXPECT_EQ(m_changed, 0);
    EXPECT_EQ(m_panel->GetWorkingProperties().m_scale, 75);
    // Tracking sends a changing notice for a drag under way, and the end of the scroll sends the
    // changed one. The 120 reaches the effect's own record with ApplyToEffect.
    m_panel->GetWnd()->SendMessage(MJMsg::HScroll, MJSB::ThumbTrack, slider->GetHandle());
    EXPECT_EQ(m_changing, 1);
    m_panel->GetWnd()->SendMessage(MJMsg::HScroll, MJSB::EndScroll, slider->GetHandle());
    EXPECT_EQ(m_changed, 1);
    m_panel->ApplyToEffect(nullptr);
    EXPECT_EQ(m_cube->GetProperties().m_scale, 120);
}
