/*
 * Cuts the picture of each cube face into triangles, places them on a tilted cube and turns that
 * cube frame by frame; it also loads, saves and previews the settings. BuildTriangles has to come
 * first: it marks each triangle with its face and leaves one resting transformation per face in
 * m_facePlacements. PrepareFrame adds the frame's turn to those and stores the results in
 * m_faceFrames, from which Get3DPoint places single corners. The preview runs beside this:
 * BeginPreview renders the pictures, DrawPreviewObject maps them onto the triangles by face, and
 * EndPreview releases them.
 */
#include "basic-effects/morph/MorphCubeEffect.h"

#include "basic-effects/morph/MorphCubeEffectControl.h"
#include "basic-effects/morph/MorphEffectRecord.h"
#include "basic-effects/morph/MorphTriangulationFactory.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

using MJGeometry::MJPoint3D;
using MJGeometry::MJTransformation3D;

namespace
{
constexpr double ms_two_pi = 6.283185307179586;
constexpr int ms_faces = MorphCubeEffectProperties::ms_faces;

// The degrees of a picture rotation index.
double PictureRotation(int index)
{
    // The index is the position of the panel's arrow button (up, down, left, right), which is why
    // the degrees do not rise with it. Read does not limit the stored index, so the default case
    // also takes in odd values.
    switch (index)
    {
    case 1:
        return 180;
    case 2:
        return 90;
    case 3:
        return 270;
    default:
        return 0;
    }
}

// Where each face's picture goes on a cube of half edge h, after it was
// centred, scaled and turned in its own plane.
void AppendFaceSteps(MJTransformation3D& t, int face, double h)
{
    // The picture arrives flat in the plane z = 0, centred on the origin. Each case turns it first
    // and pushes it out by h last; the other way round, the turn would swing the offset to another
    // side. With h = 800 the front only moves to z = 800, while the back is flipped over and moves
    // to z = -800. Y grows downward, so the top lies at -h.
    switch (face)
    {
    case MorphCubeEffectProperties::Top:
        t.AppendRotateXDegrees(-90);
        t.AppendTranslate(0, -h, 0);
        break;
    case MorphCubeEffectProperties::Bottom:
        // This turn is still within the picture's own plane: it decides which edge of the picture
        // meets which neighbouring face once the next step tips it over.
        t.AppendRotateZDegrees(-90);
        t.AppendRotateXDegrees(90);
        t.AppendTranslate(0, h, 0);
        break;
    case MorphCubeEffectProperties::Left:
        t.AppendRotateZDegrees(90);
        t.AppendRotateYDegrees(90);
        t.AppendTranslate(-h, 0, 0);
        break;
    case MorphCubeEffectProperties::Right:
        t.AppendRotateYDegrees(-90);
        t.AppendTranslate(h, 0, 0);
        break;
    case MorphCubeEffectProperties::Front:
        t.AppendTranslate(0, 0, h);
        break;
    default:
        t.AppendRotateZDegrees(-90);
        t.AppendRotateXDegrees(180);
        t.AppendTranslate(0, 0, -h);
        break;
    }
}
} // namespace

MorphCubeEffectProperties::MorphCubeEffectProperties()
{
    // The other five faces keep their initial same-as of 0, which is Top, so a new cube shows one
    // picture on all its sides.
    m_faces[Top].m_sameAs = MorphCubeFace::ms_own_picture;
    m_grid.m_maximumTriangles = 16;
    m_lighting.m_useLighting = false;
}

// Follows a same-as by one step, not along a chain. The value 6, or any other outside 0 to 5,
// gives the face itself.
int MorphCubeEffectProperties::GetSourceFace(int face) const
{
    const int sameAs = m_faces[static_cast<size_t>(face)].m_sameAs;
    return sameAs >= 0 && sameAs < ms_faces ? sameAs : face;
}

// The result is null when the source face neither uses the effect's object nor holds one, or when
// the effect's object is itself null; such a face gets no triangles.
MJAutoInterface2<ZANObject>
MorphCubeEffectProperties::GetFaceObject(int face, MJAutoInterface2<ZANObject> effectObject) const
{
    const MorphCubeFace& source = m_faces[static_cast<size_t>(GetSourceFace(face))];
    return source.m_usesEffectObject ? effectObject : source.m_object;
}

// Everything is read into a local record and assigned at the end, so this object is never left
// half read. The order of the reads has to match Write field by field.
void MorphCubeEffectProperties::Read(ZANStructuredFile* file)
{
    static constexpr const char* ms_face_names[ms_faces] = {"Top",   "Bottom", "Left",
                                                            "Right", "Front",  "Back"};
    const char* name = MorphCubeEffect::ms_type.m_name;
    const MorphCubeEffectProperties defaults;
    MorphCubeEffectProperties read;
    // A face that uses the effect's object has no index in the file, so -1 stays in its slot.
    std::array<int, ms_faces> indices;
    indices.fill(-1);
    try
    {
        ZANStructuredFolder folder(*file, 0);
        for (size_t f = 0; f < ms_faces; ++f)
        {
            MorphCubeFace& face = read.m_faces[f];
            file->ReadBool(face.m_usesEffectObject);
            // The index is present only when the flag before it is false; reading it regardless
            // would shift every later field by one.
            if (!face.m_usesEffectObject)
                file->ReadInt(indices[f]);
            file->ReadInt(face.m_sameAs);
            file->ReadInt(face.m_pictureRotation);
        }
        file->ReadInt(read.m_axisAngleX);
        file->ReadInt(read.m_axisAngleZ);
        file->ReadInt(read.m_direction);
        file->ReadInt(read.m_scale);
        // A face naming an object the file does not hold, or a face that is
        // not there, loses only its own picture.
        for (size_t f = 0; f < ms_faces; ++f)
        {
            MorphCubeFace& face = read.m_faces[f];
            const std::string what = std::string(ms_face_names[f]) + " face's object";
            if (!face.m_usesEffectObject)
                MorphObjectFromIndex(file, indices[f], face.m_object, name, what.c_str());
            // For the top face the range is 6 to 6, with 6 as the default, so it cannot end up
            // borrowing a picture. The other faces may hold 0 to 6 and fall back to 0.
            const std::string sameAs = std::string(ms_face_names[f]) + " face's same as";
            const int ownPicture = MorphCubeFace::ms_own_picture;
            // The top face always has its own picture.
            ZANStoredSetting::KeepInRange(file, name, sameAs.c_str(), face.m_sameAs,
                                          f == static_cast<size_t>(Top) ? ownPicture : 0,
                                          ownPicture, defaults.m_faces[f].m_sameAs);
        }
        ZANStoredSetting::KeepAngle(file, name, "axis angle X", read.m_axisAngleX,
                                    defaults.m_axisAngleX);
        ZANStoredSetting::KeepAngle(file, name, "axis angle Z", read.m_axisAngleZ,
                                    defaults.m_axisAngleZ);
        ZANStoredSetting::KeepAngle(file, name, "direction", read.m_direction,
                                    defaults.m_direction);
        // The same limits as the panel's slider, so a loaded scale can be shown there unchanged.
        ZANStoredSetting::KeepInRange(file, name, "scale", read.m_scale, 1, 200, defaults.m_scale);
        read.m_grid.ReadGridSettings(file, name, defaults.m_grid);
        read.m_lighting.ReadLightingSettings(file, name, defaults.m_lighting);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Faces that were read before the failure are dropped too: fields from a broken record are
        // not mixed with defaults.
        read = defaults;
        MorphReportRecordLost(file, name);
    }
    *this = read;
}

// A change to the fields or their order here needs the same change in Read, including the index
// that is left out for faces using the effect's object.
void MorphCubeEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANObjectPersistanceMap& objects = file->GetObjectPersistanceMap();
    for (const MorphCubeFace& face : m_faces)
    {
        file->WriteBool(face.m_usesEffectObject);
        if (!face.m_usesEffectObject)
            file->WriteInt(objects.GetObjectIndex(face.m_object.Get()));
        file->WriteInt(face.m_sameAs);
        file->WriteInt(face.m_pictureRotation);
    }
    file->WriteInt(m_axisAngleX);
    file->WriteInt(m_axisAngleZ);
    file->WriteInt(m_direction);
    file->WriteInt(m_scale);
    m_grid.WriteGridSettings(file);
    m_lighting.WriteLightingSettings(file);
}

MorphCubeEffect::MorphCubeEffect() = default;

MorphCubeEffect::~MorphCubeEffect()
{
    MorphCubeEffect::EndPreview();
}

const ZANBasicEffectTypeRow MorphCubeEffect::ms_type = {
    {0x3F30D646, 0xCC7B, 0x4758, {0xB4, 0xCE, 0x07, 0x86, 0xE4, 0xB3, 0x3F, 0x95}},
    "3D/Cube",
    false,
    ZANBasicEffectsBitmapIcons,
    20};

bool MorphCubeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return MorphCubeEffectControl::MakeEditControl(this, control);
}

// Null when the effect is on no instance; callers have to test for it.
MJAutoInterface2<ZANObject> MorphCubeEffect::GetEffectObject() const
{
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    return instance ? instance->GetObjectA() : MJAutoInterface2<ZANObject>();
}

// Changes the faces in the effect's own record, so that they refer to the mapped definitions.
// Empty faces are passed over.
void MorphCubeEffect::RemapPointers(ZANPointerMap& map)
{
    Morph3DEffect::RemapPointers(map);
    for (MorphCubeFace& face : GetPropertiesInPlace().m_faces)
        if (face.m_object)
            face.m_object = map.MapObject(face.m_object);
}

// The result is a sum, not a yes or no: with direct set, a definition held by Left and Right
// counts 2. Otherwise each held object is asked in turn and the answers are added up.
int MorphCubeEffect::TestUsesObject(MJAutoInterface2<const ZANObject> object, bool direct)
{
    int uses = 0;
    for (const MorphCubeFace& face : GetProperties().m_faces)
    {
        if (!face.m_object)
            continue;
        if (direct)
            uses += face.m_object.Get() == object.Get() ? 1 : 0;
        else
            uses += face.m_object->TestUsesObject(object, false);
    }
    return uses;
}

// Appends to the list without clearing it, and a definition held by two faces is listed twice.
void MorphCubeEffect::GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const
{
    for (const MorphCubeFace& face : GetProperties().m_faces)
        if (face.m_object)
            objects.push_back(face.m_object);
}

// One grid over the effect's own object, untrimmed. BuildTriangles does not use it, as it cuts a
// separate grid for each face. Without an object the holder is left as it came.
void MorphCubeEffect::CreateTriangulation(MJAutoPtr2<MorphTriangulation>& holder)
{
    MJAutoInterface2<ZANObject> object = GetEffectObject();
    if (!object)
        return;
    CreateIntelligentRectangular(GetProperties().m_grid, object->GetBoundingRectTwips(), holder, 90,
                                 1);
}

const MorphGridSettings& MorphCubeEffect::GetGridSettings() const
{
    return GetProperties().m_grid;
}

const MorphLightingSettings& MorphCubeEffect::GetLightingSettings() const
{
    return GetProperties().m_lighting;
}

double MorphCubeEffect::GetShadowDepthOffset() const
{
    return 20.0;
}

void MorphCubeEffect::BuildTriangles(ZANPublishContext* context)
{
    // m_placingList points at triangles owned by m_triangles, so both are emptied together before
    // a rebuild.
    if (!m_triangles.empty() || !m_placingList.empty())
        FreeTriangles();
    // Depths start at 1 unless a publish context is given and the instance has publish info; then
    // they start just above the instance, so an instance at depth 5 gives 6.
    m_firstDepth = 1;
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    if (!instance)
        return;
    if (context != nullptr)
        if (ZANObjectInstancePublishInfo* info = instance->GetPublishInfo())
            m_firstDepth = info->GetInstanceDepth() + 1;
    const MorphCubeEffectProperties& properties = GetProperties();
    const MorphGridSettings& grid = properties.m_grid;
    MJAutoInterface2<ZANObject> effectObject = instance->GetObjectA();

    for (int f = 0; f < ms_faces; ++f)
    {
        MJAutoInterface2<ZANObject> object = properties.GetFaceObject(f, effectObject);
        if (!object)
            continue;
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        MJDrawRect& rect = m_faceRects[static_cast<size_t>(f)];
        // rect refers into m_faceRects, so the trimmed rectangle is also what the placement loop
        // below centres and scales by. Bounds of 0 to 2000 become 0 to 1980.
        rect = MJDrawRect(bounds.left, bounds.top, bounds.right - 20, bounds.bottom - 20);
        // A picture of at most 20 twips across or down leaves nothing to cut
        // once trimmed: the face shows nothing.
        if (rect.right <= rect.left || rect.bottom <= rect.top)
            continue;
        MJAutoPtr2<MorphTriangulation> triangulation;
        CreateIntelligentRectangular(grid, rect, triangulation, 45, 1);
        if (!triangulation)
            continue;
        // Marks where this face's triangles begin, so that depths run on from face to face: with a
        // first depth of 1 and 16 triangles on the top, the bottom starts at depth 17.
        const size_t first = m_triangles.size();
        CreateFlashTriangles(m_triangles, context, object, rect, *triangulation, 0, grid.m_expand,
                             grid.m_roundPoints, m_firstDepth + static_cast<int>(first));
        for (size_t i = first; i < m_triangles.size(); ++i)
        {
            // The one link from a triangle back to its face: Get3DPoint picks the transformation
            // by it and DrawPreviewObject the picture.
            m_triangles[i]->m_faceIndex = f;
            m_placingList.push_back(m_triangles[i].get());
        }
    }

    // The cube's size comes from the effect's own object, untrimmed.
    MJDrawRect own;
    if (effectObject)
        own = effectObject->GetBoundingRectTwips();
    // Half the shorter side, so the cube fits the object both ways. An object of 4000 by 2000
    // twips gives s = 1000, h = 800 and an edge of 1600.
    const int s = std::min((own.right - own.left) / 2, (own.bottom - own.top) / 2);
    const double h = 0.8 * s;
    const double edge = 2 * h;
    for (int f = 0; f < ms_faces; ++f)
    {
        const MJDrawRect& rect = m_faceRects[static_cast<size_t>(f)];
        // Summed as long long, since two large int coordinates could overflow before the division.
        const int cx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
        const int cy = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
        const double w = static_cast<double>(rect.right) - rect.left;
        const double ht = static_cast<double>(rect.bottom) - rect.top;
        // A face without a picture to fit keeps the scale 0: it has no
        // triangles to place anyway.
        const double k = w > 0 && ht > 0 ? std::min(edge / w, edge / ht) : 0.0;
        // The order matters: centre on the origin, fit to the edge, turn in the plane, then move
        // onto the face. With an edge of 1600, a picture of 2000 by 1000 gets k = 0.8 and becomes
        // 1600 by 800, keeping its proportions. As the fit is to a square, a quarter turn cannot
        // push it over the edge.
        MJTransformation3D& t = m_facePlacements[static_cast<size_t>(f)];
        t.SetTranslate(-cx, -cy, 0);
        t.AppendScale(k, k, 1);
        t.AppendRotateZDegrees(
            PictureRotation(properties.m_faces[static_cast<size_t>(f)].m_pictureRotation));
        AppendFaceSteps(t, f, h);
        // Applied after the face was moved out, so the distance from the centre shrinks with the
        // picture and the faces still meet: at 75, h = 800 becomes 600.
        const double scale = properties.m_scale / 100.0;
        t.AppendScale(scale, scale, scale);
        t.AppendRotateXDegrees(properties.m_axisAngleX);
        t.AppendRotateZDegrees(properties.m_axisAngleZ);
        // Gives Get3DPoint the resting cube until PrepareFrame sets a turned one.
        SetFaceFrame(f, t);
    }
    AddShadows();
}

// Turning by the direction, spinning about Y and turning back amounts to a spin about an axis
// tipped by that direction. One full turn takes the whole length: frame 10 of 40 is a quarter
// turn, and at frame 0 the two direction turns cancel out. A length of 0 or less counts as 1,
// which avoids a division by zero.
void MorphCubeEffect::PrepareFrame(int frame, int length, const MJDrawRect&)
{
    const int n = length > 0 ? length : 1;
    const double direction = GetProperties().m_direction;
    MJTransformation3D turn;
    turn.SetRotateZDegrees(direction);
    turn.AppendRotateY(frame * ms_two_pi / n);
    turn.AppendRotateZDegrees(-direction);
    for (int f = 0; f < ms_faces; ++f)
    {
        // Works on a copy of the resting placement, not on the last frame, so frames can be
        // prepared in any order and rounding does not build up.
        MJTransformation3D t = m_facePlacements[static_cast<size_t>(f)];
        t.AppendTransformation(turn);
        SetFaceFrame(f, t);
    }
}

void MorphCubeEffect::SetFaceFrame(int face, const MJTransformation3D& transformation)
{
    FaceFrame& frame = m_faceFrames[static_cast<size_t>(face)];
    frame.m_transformation = transformation;
    frame.m_normal = transformation.TransformedNormal();
}

// Ignores the frame and length it is given: the answer is for the frame PrepareFrame set last. The
// source point is in the picture's own coordinates, as the placement does the centring. A triangle
// index out of range, or a triangle without a valid face, is treated as the top face.
MJPoint3D MorphCubeEffect::Get3DPoint(MJPoint3D& position, const MJDrawPoint& source, int, int,
                                      const MJDrawRect&, MJPoint3D& normal, int triangle)
{
    int face = 0;
    if (triangle >= 0 && triangle < GetNumberOfTriangles())
        face = GetTriangle(triangle)->m_faceIndex;
    if (face < 0 || face >= ms_faces)
        face = 0;
    const FaceFrame& frame = m_faceFrames[static_cast<size_t>(face)];
    position = frame.m_transformation.Transform(MJPoint3D(source.x, source.y, 0));
    normal = frame.m_normal;
    return position;
}

// Renders one surface per face with a picture of its own; faces that borrow a picture get none and
// are drawn from their source's surface.
void MorphCubeEffect::BeginPreview(const ZANDrawInfo& info)
{
    const MorphCubeEffectProperties& properties = GetProperties();
    MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance();
    MJAutoInterface2<ZANObject> effectObject = GetEffectObject();
    for (int f = 0; f < ms_faces; ++f)
    {
        std::unique_ptr<MorphPreviewSurface>& surface = m_surfaces[static_cast<size_t>(f)];
        const MorphCubeFace& face = properties.m_faces[static_cast<size_t>(f)];
        MJAutoInterface2<ZANObject> object = face.m_usesEffectObject ? effectObject : face.m_object;
        // The reset matters when a preview follows another: a face that has since become empty or
        // borrowed must not keep its old picture.
        if (face.m_sameAs != MorphCubeFace::ms_own_picture || !object)
        {
            surface.reset();
            continue;
        }
        surface = std::make_unique<MorphPreviewSurface>();
        // The instance draws its own object; another definition is drawn as
        // itself.
        MJAutoInterface2<const ZANObjectInstance> drawn;
        if (instance && object.Get() == effectObject.Get())
            drawn = MJAutoInterface2<const ZANObjectInstance>(instance);
        RenderPreviewSurface(*surface, *object, drawn, info);
    }
}

void MorphCubeEffect::EndPreview()
{
    for (std::unique_ptr<MorphPreviewSurface>& surface : m_surfaces)
        surface.reset();
}

void MorphCubeEffect::DrawPreviewObject(ZANEffectBaseObject* object, const ZANDrawInfo&)
{
    auto* triangle = dynamic_cast<MorphFlashTriangle*>(object);
    // Objects of other kinds and hidden triangles are passed over.
    if (triangle == nullptr || !triangle->m_show)
        return;
    int face = triangle->m_faceIndex;
    if (face < 0 || face >= ms_faces)
        return;
    // Only the source face has a surface. If it is empty, or no preview has begun, the pointer is
    // null and nothing is drawn.
    face = GetProperties().GetSourceFace(face);
    if (MorphPreviewSurface* surface = m_surfaces[static_cast<size_t>(face)].get())
        MapPreviewTriangle(*surface, *triangle);
}
